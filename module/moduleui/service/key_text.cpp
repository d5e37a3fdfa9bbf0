#include "module/moduleui/service/key_text.h"

#include "platform/base/text.h"

CString KeyName(UINT code) {
  constexpr std::pair<UINT, TextView> kNames[] = {{VK_SHIFT, L"Shift"},
                                                  {VK_CONTROL, L"Ctrl"},
                                                  {VK_MENU, L"Alt"},
                                                  {VK_INSERT, L"Insert"},
                                                  {VK_DELETE, L"Delete"}};
  for (const auto& [named, name] : kNames) {
    if (named == code) return CString(name);
  }
  return code >= VK_F1 && code <= VK_F12 ? L"F" + std::to_wstring(code - VK_F1 + 1) : CString();
}

CString KeyText(const ui::Key& key) {
  std::vector<CString> parts;
  if (key.shift) parts.push_back(KeyName(VK_SHIFT));
  if (key.ctrl) parts.push_back(KeyName(VK_CONTROL));
  if (key.alt) parts.push_back(KeyName(VK_MENU));
  const CString name = KeyName(key.code);
  if (name.empty()) return base::Join(parts, L"+") + L'+' + static_cast<wchar_t>(key.code);
  parts.push_back(name);
  return base::Join(parts, L"+");
}
