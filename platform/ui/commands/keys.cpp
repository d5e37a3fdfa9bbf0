#include "platform/ui/commands/keys.h"

#include "platform/ui/commands/command.h"
#include "platform/ui/qt/bridge.h"

namespace ui {
namespace {

constexpr UINT kLastFunctionKey = VK_F1 + 23;

constexpr std::pair<UINT, Qt::Key> kNamedKeys[] = {
    {VK_BACK, Qt::Key_Backspace}, {VK_TAB, Qt::Key_Tab},       {VK_TAB, Qt::Key_Backtab},
    {VK_RETURN, Qt::Key_Return},  {VK_RETURN, Qt::Key_Enter},  {VK_ESCAPE, Qt::Key_Escape},
    {VK_SPACE, Qt::Key_Space},    {VK_PRIOR, Qt::Key_PageUp},  {VK_NEXT, Qt::Key_PageDown},
    {VK_END, Qt::Key_End},        {VK_HOME, Qt::Key_Home},     {VK_LEFT, Qt::Key_Left},
    {VK_UP, Qt::Key_Up},          {VK_RIGHT, Qt::Key_Right},   {VK_DOWN, Qt::Key_Down},
    {VK_INSERT, Qt::Key_Insert},  {VK_DELETE, Qt::Key_Delete}, {VK_APPS, Qt::Key_Menu},
};

// Letters and digits have the same codes on both sides.
bool IsCharacter(UINT code) { return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'); }

UINT CodeOf(Qt::Key key) {
  if (IsCharacter(key)) return key;
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + (key - Qt::Key_F1);
  const auto named = std::ranges::find(kNamedKeys, key, &std::pair<UINT, Qt::Key>::second);
  return named == std::end(kNamedKeys) ? 0 : named->first;
}

Qt::Key KeyOf(UINT code) {
  if (IsCharacter(code)) return static_cast<Qt::Key>(code);
  if (code >= VK_F1 && code <= kLastFunctionKey) return static_cast<Qt::Key>(Qt::Key_F1 + (code - VK_F1));
  const auto named = std::ranges::find(kNamedKeys, code, &std::pair<UINT, Qt::Key>::first);
  return named == std::end(kNamedKeys) ? Qt::Key_unknown : named->second;
}

}  // namespace

Key FromQt(QKeyCombination key) {
  const Qt::KeyboardModifiers modifiers = key.keyboardModifiers();
  return {.code = CodeOf(key.key()),
          .ctrl = modifiers.testFlag(Qt::ControlModifier),
          .shift = modifiers.testFlag(Qt::ShiftModifier),
          .alt = modifiers.testFlag(Qt::AltModifier)};
}

QKeyCombination ToQt(const Key& key) {
  Qt::KeyboardModifiers modifiers;
  modifiers.setFlag(Qt::ControlModifier, key.ctrl);
  modifiers.setFlag(Qt::ShiftModifier, key.shift);
  modifiers.setFlag(Qt::AltModifier, key.alt);
  return QKeyCombination(modifiers, key.code == VK_TAB && key.shift ? Qt::Key_Backtab : KeyOf(key.code));
}

bool TranslateAccelerator(const Accelerators& table, const Key& key, CCmdTarget& target) {
  const auto entry = std::ranges::find(table, key, &Accelerator::key);
  if (entry == table.end()) return false;
  target.SendCommand(entry->command);
  return true;
}

}  // namespace ui
