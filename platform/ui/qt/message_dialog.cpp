#include "platform/ui/qt/message_dialog.h"

#include <cwctype>

#include <QtWidgets>

#include "platform/ui/controls/buttons.h"
#include "platform/ui/dialog.h"
#include "platform/ui/qt/bridge.h"
#include "platform/ui/qt/widgets.h"

namespace ui {
namespace {

class Picture : public CWnd {
 public:
  explicit Picture(Icon icon) { Attach(MakeIconLabel(icon, 36)); }
};

Icon IconOf(UINT style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONERROR:
      return Icon::kError;
    case MB_ICONQUESTION:
      return Icon::kQuestion;
    case MB_ICONWARNING:
      return Icon::kWarning;
    default:
      return Icon::kInfo;
  }
}

TextView CaptionOf(int button) {
  switch (button) {
    case IDCANCEL:
      return L"Anuluj";
    case IDYES:
      return L"&Tak";
    case IDNO:
      return L"&Nie";
    default:
      return L"OK";
  }
}

// A text that could outgrow the screen scrolls.
Item TextItem(const CString& text, Font font) {
  constexpr std::size_t kMostCharacters = 700;
  constexpr std::ptrdiff_t kMostLines = 12;
  constexpr std::size_t kShortLine = 50;
  if (text.size() > kMostCharacters || std::ranges::count(text, L'\n') >= kMostLines) {
    return Memo(kNoId, kMostLines).Width(70).Grow().ReadOnly().Setup([text](CWnd& memo) {
      memo.SetWindowText(text);
    });
  }
  const Item item = text.size() <= kShortLine ? Label(text) : Paragraph(text).Width(kShortLine);
  return item.WithFont(font).Setup([](CWnd& label) {
    static_cast<QLabel*>(label.widget())->setTextInteractionFlags(Qt::TextSelectableByMouse);
  });
}

class MessageDialog : public CDialog {
 public:
  explicit MessageDialog(const Message& message)
      : CDialog(kNoId, message.owner), message_(message), buttons_(MessageButtons(message.style)) {
    for (const int button : buttons_) OnCommand(button, [this, button] { EndDialog(button); });
  }

  DialogTemplate Template() const override {
    std::vector<Item> texts = {TextItem(message_.text, Font::kNormal)};
    if (!message_.details.empty()) texts.push_back(TextItem(message_.details, Font::kMuted));
    DialogTemplate source{
        .caption = message_.caption,
        .body = Row({Custom<Picture>(kNoId, IconOf(message_.style)), Column(texts).Margins(0, 8).Grow()})
                    .Spacing(16),
        .margins = {20, 16}};
    for (const int button : buttons_) source.buttons.push_back(Button(button, CaptionOf(button)));
    return source;
  }

 protected:
  void OnInitDialog() override {
    const std::size_t index = (message_.style & MB_DEFMASK) / MB_DEFBUTTON2;
    auto& button = Get<CButton>(buttons_[index < buttons_.size() ? index : 0]);
    button.SetDefault();
    button.SetFocus();
  }

  void OnCancel() override { EndDialog(RefusingAnswer(message_.style)); }

  // As in the system's message boxes, the underlined letter of an answer gives it also without Alt.
  bool PreTranslateMessage(const Key& key) override {
    if (!key.alt && !key.ctrl && !key.shift) {
      for (const int button : buttons_) {
        const TextView caption = CaptionOf(button);
        const std::size_t mark = caption.find(L'&');
        if (mark != TextView::npos && mark + 1 < caption.size() &&
            static_cast<UINT>(std::towupper(caption[mark + 1])) == key.code) {
          EndDialog(button);
          return true;
        }
      }
    }
    return CDialog::PreTranslateMessage(key);
  }

 private:
  const Message& message_;
  std::vector<int> buttons_;
};

}  // namespace

int RunMessageDialog(const Message& message) { return MessageDialog(message).DoModal(); }

}  // namespace ui
