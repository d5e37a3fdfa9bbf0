#include "app/components/scripts/user_script.h"

#include "app/instance/host.h"
#include "module/api/scripting/object.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/sql.h"
#include "platform/ui/message_box.h"
#include "platform/ui/waiting/interruptible_work.h"
#include "platform/vbscript/runtime/values.h"

namespace app {
namespace {

com::Ptr<QXE::IObject> ScriptRootOf(IFlgInstance* instance) {
  com::Ptr<IUnknown> root;
  com::Check(instance->GetScriptRoot(&root));
  return com::Demand<QXE::IObject>(root);
}

class ProgramSite final : public vbscript::Site {
 public:
  explicit ProgramSite(IFlgInstance* instance) : instance_(instance) {}

  // Scripts and message boxes number their buttons, icons and answers alike.
  vbscript::Answer MsgBox(const vbscript::Message& message) override {
    if (message.buttons == vbscript::Buttons::kAbortRetryIgnore ||
        message.buttons == vbscript::Buttons::kRetryCancel) {
      throw _com_error(E_INVALIDARG, L"Komunikat może mieć tylko przyciski OK, Anuluj, Tak i Nie.");
    }
    const UINT style = static_cast<UINT>(message.buttons) | static_cast<UINT>(message.icon) |
                       static_cast<UINT>(message.default_button) * MB_DEFBUTTON2;
    const CString caption = message.title.empty() ? CString(kProgramName) : message.title;
    return static_cast<vbscript::Answer>(
        ui::ShowMessage({.caption = caption, .text = message.text, .style = style}));
  }

  std::optional<CString> InputBox(TextView /*prompt*/, TextView /*title*/, TextView /*proposal*/) override {
    throw _com_error(E_NOTIMPL, L"Program nie obsługuje funkcji InputBox.");
  }

  com::Ptr<IDispatch> CreateObject(TextView prog_id) override {
    if (base::EqualsNoCase(prog_id, L"ADODB.Recordset")) return ado::NewRecordset();
    if (base::EqualsNoCase(prog_id, L"ADODB.Command")) return ado::NewCommand();

    CLSID clsid;
    if (FAILED(CLSIDFromProgID(prog_id, &clsid))) return nullptr;
    const auto object = com::Query<QXE::IObject>(com::Create<IUnknown>(clsid));
    if (object) com::Check(ScriptRootOf(instance_)->AttachChild(object));
    return com::Query<IDispatch>(object);
  }

 private:
  IFlgInstancePtr instance_;
};

// The global WScript. Its one member takes any number of arguments, which a member table cannot.
class Console final : public com::Implements<IDispatch> {
 public:
  explicit Console(std::function<void(TextView)> echo) : echo_(std::move(echo)) {}

  HRESULT GetIDsOfNames(TextView name, DISPID* id) override {
    return base::EqualsNoCase(name, L"Echo") ? com::Store(id, kEcho) : DISP_E_UNKNOWNNAME;
  }

  HRESULT Invoke(DISPID id, unsigned flags, std::span<Variant> args, Variant* /*result*/) override {
    if (id != kEcho || !(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
    return com::Guarded([&] {
      std::vector<CString> texts;
      for (const Variant& argument : args) {
        const Variant value = vbscript::ValueOf(argument.Target());
        texts.push_back(value.IsNull() ? L"Null" : vbscript::TextOf(value));
      }
      echo_(base::Join(texts, L" "));
    });
  }

 private:
  static constexpr DISPID kEcho = 1;

  std::function<void(TextView)> echo_;
};

}  // namespace

UserScript::UserScript(IFlgInstance* instance, TextView code)
    : instance_(instance), script_(com::Make<vbscript::Script>(std::make_shared<ProgramSite>(instance))) {
  script_->SetInterrupt(&ui::InterruptibleWork::StopRequested);
  AddObject(L"Kalvero", com::Demand<IDispatch>(ScriptRootOf(instance)));
  Guard([&] { script_->AddCode(code); });
}

void UserScript::Run() {
  Guard([this] { script_->Run(); });
}

Variant UserScript::Call(TextView procedure, std::span<Variant> args) {
  const std::optional<std::size_t> count = script_->ParameterCount(procedure);
  if (!count)
    throw _com_error(DISP_E_UNKNOWNNAME, base::Format(L"Skrypt nie ma procedury „%ls”.", procedure));
  Variant result;
  Guard([&] { result = script_->Call(procedure, args.first(std::min(*count, args.size()))); });
  return result;
}

void UserScript::Guard(const std::function<void()>& code) {
  const StrayTransactionGuard transaction(ActiveConnection(instance_));
  // A script that is interrupted stops for good, and so lets go of its locks.
  const ui::InterruptibleWork work(
      L"Skrypt działa już dłuższą chwilę. Jeśli go przerwiesz, jego niezatwierdzona transakcja zostanie "
      L"wycofana.");
  try {
    code();
    // It would keep every other workstation from saving.
    if (transaction.IsLeftOpen())
      throw _com_error(E_FAIL, L"Skrypt nie zakończył swojej transakcji. Została wycofana.");
    // The caller would go on to write the rest of its step outside any transaction.
    if (transaction.IsOuterEnded()) {
      throw _com_error(E_FAIL, L"Skrypt zakończył transakcję, której nie rozpoczął.");
    }
  } catch (const vbscript::ScriptError& error) {
    // Components that fire each other's events would otherwise add a line for every level.
    const CString line = base::Format(L"Wiersz %d: ", error.line());
    throw _com_error(error.Error(), error.Description().starts_with(line) ? error.Description()
                                                                          : line + error.Description());
  }
}

void RunScript(IFlgInstance* instance, TextView code, std::function<void(TextView)> echo) {
  UserScript script(instance, code);
  script.AddObject(L"WScript", com::Make<Console>(std::move(echo)));
  script.Run();
}

}  // namespace app
