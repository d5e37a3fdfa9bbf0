#include "app/components/scripts/script_root.h"

#include "app/instance/host.h"
#include "module/api/class_ids.h"
#include "module/api/scripting/dispinterfaces.h"
#include "module/api/scripting/object.h"
#include "platform/com/activation/classes.h"
#include "platform/com/member_table.h"
#include "platform/tessaran/instance.h"

namespace app {
namespace {

class ScriptRoot final
    : public com::Dispatched<
          com::Implements<QXA::Aplikacja, QXE::IObject, QXE::IScriptRoot, QXE::IApplicationContext>> {
 public:
  explicit ScriptRoot(IFlgInstance* instance) : instance_(instance) {}

  HRESULT AttachChild(QXE::IObject* child) override { return child ? child->SetOwner(this) : E_POINTER; }
  HRESULT ReleaseChild(QXE::IObject* child) override { return child ? child->SetOwner(nullptr) : E_POINTER; }
  HRESULT GetContext(com::Ptr<QXE::IApplicationContext>* context) override {
    return com::Store(context, this);
  }
  HRESULT GetInstance(IFlgInstancePtr* instance) override { return com::Store(instance, instance_); }
  HRESULT GetApplication(com::Ptr<IUnknown>* application) override { return com::Store(application, this); }

  // The top of the tree has no owner, no data object and no key, and lives as long as the instance.
  HRESULT SetOwner(QXE::IObject* /*owner*/) override { return E_UNEXPECTED; }
  HRESULT GetOwner(com::Ptr<QXE::IObject>* /*owner*/) override { return E_UNEXPECTED; }
  HRESULT Disconnect() override { return E_UNEXPECTED; }
  HRESULT GetInnerObject(com::Ptr<IUnknown>* /*inner*/) override { return E_NOTIMPL; }
  HRESULT GetId(Variant* /*id*/) override { return E_NOTIMPL; }

  HRESULT GetWindow(HWND* window) override {
    return com::Guarded([&] { return com::Store(window, CurrentWindow(instance_)); });
  }

  const com::MemberTable& Members() const override {
    static const com::MemberTable table{
        com::Get(L"PlanKont", &ScriptRoot::Chart),
        com::Get(L"Polaczenie", [](ScriptRoot& self) { return ActiveConnection(self.instance_); }),
        com::Get(L"IdRokuObrotowego", [](ScriptRoot& self) { return CurrentFiscalYear(self.instance_); }),
        com::Get(L"Uzytkownik", [](ScriptRoot& self) { return CurrentUserName(self.instance_); }),
        com::Get(L"Firma",
                 [](ScriptRoot& self, CString* name) {
                   return com::Demand<IFlgTitle>(self.instance_)->GetTitle(kCompanyTitle, name);
                 }),
    };
    return table;
  }

 private:
  com::Ptr<QXA::PKManager> Chart() {
    if (com::Ptr<QXA::PKManager> living = chart_.Lock()) return living;
    const auto chart = com::Create<QXA::PKManager>(CLSID_QXAPKManager);
    com::Check(AttachChild(com::Demand<QXE::IObject>(chart)));
    chart_ = chart.get();
    return chart;
  }

  IFlgInstancePtr instance_;
  // It holds its owner, so its owner must not hold it.
  com::Weak<QXA::PKManager> chart_;
};

}  // namespace

com::Ptr<IUnknown> MakeScriptRoot(IFlgInstance* instance) { return com::Make<ScriptRoot>(instance); }

}  // namespace app
