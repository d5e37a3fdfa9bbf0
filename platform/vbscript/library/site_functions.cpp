#include "platform/vbscript/library/library.h"

namespace vbscript {
namespace {

constexpr LONG kButtonsMask = 0xF;
constexpr LONG kIconMask = 0xF0;
constexpr LONG kDefaultButtonMask = 0x300;
constexpr int kDefaultButtonShift = 8;

Variant MsgBox(const Arguments& args) {
  const LONG style = args.LongOr(1, 0);
  const Message message{.text = args.Text(0),
                        .title = args.TextOr(2, L""),
                        .buttons = static_cast<Buttons>(style & kButtonsMask),
                        .icon = static_cast<Icon>(style & kIconMask),
                        .default_button = (style & kDefaultButtonMask) >> kDefaultButtonShift};
  Require(message.buttons <= Buttons::kRetryCancel && message.icon <= Icon::kInformation,
          Fault::kInvalidArgument);
  return args.site().MsgBox(message);
}

Variant InputBox(const Arguments& args) {
  const std::optional<CString> answer =
      args.site().InputBox(args.Text(0), args.TextOr(1, L""), args.TextOr(2, L""));
  return answer ? Variant(*answer) : Variant();
}

Variant CreateObject(const Arguments& args) {
  const CString prog_id = args.Text(0);
  const com::Ptr<IDispatch> object = args.site().CreateObject(prog_id);
  Require(object != nullptr, Fault::kCannotCreateObject, prog_id);
  return object;
}

}  // namespace

std::vector<Function> SiteFunctions() {
  return {
      {L"MsgBox", 1, 3, MsgBox},
      {L"InputBox", 1, 3, InputBox},
      {L"CreateObject", 1, 1, CreateObject},
  };
}

}  // namespace vbscript
