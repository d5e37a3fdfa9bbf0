#include <algorithm>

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

// Each part above 255 counts as 255.
Variant Rgb(const Arguments& args) {
  LONG color = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    const LONG part = args.Long(i);
    Require(part >= 0, Fault::kInvalidArgument);
    color |= std::min(part, LONG{255}) << (8 * i);
  }
  return color;
}

}  // namespace

std::vector<Function> SiteFunctions() {
  using A = const Arguments&;
  constexpr LONG kMajorVersion = 5;
  constexpr LONG kMinorVersion = 8;
  constexpr LONG kBuildVersion = 16384;
  return {
      {L"RGB", 3, 3, Rgb},
      {L"ScriptEngine", 0, 0, [](A) -> Variant { return L"VBScript"; }},
      {L"ScriptEngineMajorVersion", 0, 0, [](A) -> Variant { return kMajorVersion; }},
      {L"ScriptEngineMinorVersion", 0, 0, [](A) -> Variant { return kMinorVersion; }},
      {L"ScriptEngineBuildVersion", 0, 0, [](A) -> Variant { return kBuildVersion; }},
      {L"MsgBox", 1, 3, MsgBox},
      {L"InputBox", 1, 3, InputBox},
      {L"CreateObject", 1, 1, CreateObject},
  };
}

}  // namespace vbscript
