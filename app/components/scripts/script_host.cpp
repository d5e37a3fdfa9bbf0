#include "app/components/scripts/script_host.h"

#include <algorithm>

#include "app/components/scripts/user_script.h"
#include "module/api/scripting/component.h"
#include "module/api/scripting/dispinterfaces.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/tessaran/instance.h"

namespace app {
namespace {

constexpr TextView kStartFunction = L"Inicjuj";
constexpr TextView kEndProcedure = L"Zakoncz";

// It is its own code object, so that operations get the lines and the rollback that events do.
class ScriptHost final : public com::Implements<IScriptHost, IUserComponent, QXA::ObiektZdarzenia,
                                                QXA::OknoListyZdarzenia, QXA::ModulZdarzenia> {
 public:
  HRESULT put_Language(TextView language) override {
    return base::EqualsNoCase(language, L"VBScript") ? S_OK : E_INVALIDARG;
  }

  HRESULT put_Code(TextView code) override {
    if (script_) return E_UNEXPECTED;
    return com::Guarded([&] { script_.emplace(CRtInstance::GetInstance(), code); });
  }

  HRESULT Stop() override {
    return com::Guarded([this] { script().Stop(); });
  }

  HRESULT Start(IDispatch* context, LONG* answer) override {
    return com::Guarded([&] {
      script().AddObject(L"Kontekst", context);
      script().Run();
      const bool accepts =
          !script().HasProcedure(kStartFunction) || script().Call(kStartFunction).BoolOr(true);
      return com::Store(answer, accepts ? kScriptGoOn : kScriptCancel);
    });
  }

  HRESULT GetCodeObject(com::Ptr<IDispatch>* code) override { return com::Store(code, this); }

  HRESULT End() override {
    return com::Guarded([this] {
      const base::ScopeExit stop([this] { script().Stop(); });
      if (script().HasProcedure(kEndProcedure)) script().Call(kEndProcedure);
    });
  }

  // Any name gets an id; calling one that the script lacks fails.
  HRESULT GetIDsOfNames(TextView name, DISPID* id) override {
    auto found = std::ranges::find(names_, name);
    if (found == names_.end()) found = names_.emplace(found, name);
    return com::Store(id, static_cast<DISPID>(found - names_.begin()) + 1);
  }

  HRESULT Invoke(DISPID id, unsigned /*flags*/, std::span<Variant> args, Variant* result) override {
    if (id < 1 || id > std::ssize(names_)) return DISP_E_MEMBERNOTFOUND;
    return com::Guarded([&] {
      Variant value = script().Call(CString(names_[id - 1]), args);
      if (result) *result = std::move(value);
    });
  }

 private:
  UserScript& script() {
    com::Require(script_, E_UNEXPECTED);
    return *script_;
  }

  std::optional<UserScript> script_;
  // A procedure's DISPID is its position here, counted from 1.
  std::vector<CString> names_;
};

}  // namespace

com::Ptr<IUnknown> MakeScriptHost() { return com::Make<ScriptHost>(); }

}  // namespace app
