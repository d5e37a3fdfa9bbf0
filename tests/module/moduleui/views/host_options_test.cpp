#include "tests/module/moduleui/test_service.h"

namespace test::goods {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The real instance, with the two options that other hosts offer.
class OptionsInstance : public com::Implements<IFlgInstance, IFlgSelectedIds, IFlgQuietOption> {
 public:
  explicit OptionsInstance(IFlgInstance* host) : host_(host) {}

  HRESULT GetSelectedIds(std::vector<LONG>* result) override { return com::Store(result, ids); }
  HRESULT IsQuiet(bool* quiet) override { return com::Store(quiet, true); }

  HRESULT QueryInterface(const IID& iid, void** object) override {
    return FindInterface(iid) ? com::Object::QueryInterface(iid, object) : host_->QueryInterface(iid, object);
  }
  HRESULT IsComponentAvailable(TextView prog_id) override { return host_->IsComponentAvailable(prog_id); }
  HRESULT QueryConfig(TextView path, pugi::xml_node* node) override { return host_->QueryConfig(path, node); }
  HRESULT NotifyObjectEvent(const CLSID& clsid, ObjectChange change, const Variant& id) override {
    return host_->NotifyObjectEvent(clsid, change, id);
  }
  HRESULT OpenHostTable(LONG table, _RecordsetPtr* rs) override { return host_->OpenHostTable(table, rs); }
  HRESULT OpenSystemTable(LONG table, _RecordsetPtr* rs) override {
    return host_->OpenSystemTable(table, rs);
  }
  HRESULT CheckPermission(LONG right, CString* reason) override {
    return host_->CheckPermission(right, reason);
  }
  HRESULT ShowPermissionRefusal(LONG right, HWND owner) override {
    return host_->ShowPermissionRefusal(right, owner);
  }
  HRESULT CheckAccess(LONG access, CString* reason) override { return host_->CheckAccess(access, reason); }
  HRESULT ShowAccessRefusal(LONG access, HWND owner) override {
    return host_->ShowAccessRefusal(access, owner);
  }
  HRESULT CheckProgramAccess(LONG program, LONG access, HWND owner) override {
    return host_->CheckProgramAccess(program, access, owner);
  }
  HRESULT ShowProgramAccessRefusal(LONG program, LONG access, HWND owner) override {
    return host_->ShowProgramAccessRefusal(program, access, owner);
  }
  HRESULT ShowProgramAccessRefusalList(std::span<const LONG> programs, LONG access, HWND owner) override {
    return host_->ShowProgramAccessRefusalList(programs, access, owner);
  }
  HRESULT ConfirmProgramAccess(LONG program, LONG access, HWND owner) override {
    return host_->ConfirmProgramAccess(program, access, owner);
  }
  HRESULT ConfirmProgramAccessList(std::span<const LONG> programs, LONG access, HWND owner) override {
    return host_->ConfirmProgramAccessList(programs, access, owner);
  }
  HRESULT ShowMessage(TextView caption, TextView text, HWND owner) override {
    return host_->ShowMessage(caption, text, owner);
  }
  HRESULT ShowMessageWithDetails(TextView caption, TextView text, TextView details, HWND owner) override {
    return host_->ShowMessageWithDetails(caption, text, details, owner);
  }
  HRESULT GetViewHost(com::Ptr<IFlgWnd>* window) override { return host_->GetViewHost(window); }
  HRESULT SetCaption(TextView caption) override { return host_->SetCaption(caption); }
  HRESULT GetScriptRoot(com::Ptr<IUnknown>* root) override { return host_->GetScriptRoot(root); }

  std::vector<LONG> ids;

 private:
  IFlgInstancePtr host_;
};

class LimitedView : public CFlgGridView {
 public:
  explicit LimitedView(CComFlgService& service) : CFlgGridView(service) {
    Configure(container(), instance(), L"Goods");
    SetEntry(0, kObjectClass);
  }

 protected:
  CString GetKeyColumn() const override { return L"g_Id"; }
};

class LimitedService : public com::Extends<Service, IFlgLimitedService> {
 public:
  HRESULT IsLimitedToIds(bool* limited) override { return com::Store(limited, true); }

 protected:
  std::unique_ptr<CFlgServiceView> CreateView() override { return std::make_unique<LimitedView>(*this); }
};

TEST_F(ServiceTest, AHostMayLimitTheListToItsIdsAndSilenceTheRemarkOnHiddenRows) {
  const auto host = com::Make<OptionsInstance>(instance());
  const auto service = com::Make<LimitedService>();
  host->ids = {1, 3};
  frame_.Open(service, host);
  EXPECT_THAT(Names(), ElementsAre(L"gwóźdź", L"transport"));
  service->view()->SetCondition(L"g_Kind = 0");
  EXPECT_THAT(Names(), ElementsAre(L"gwóźdź"));

  host->ids = {2, 3};
  Notify(IFlgSelectedIds::kIid, ObjectChange::kRefresh);
  EXPECT_THAT(Names(), ElementsAre(L"młotek"));
  Notify(kObjectClass, ObjectChange::kUpdated, 1);
  EXPECT_THAT(presenter_.TakeTexts(), IsEmpty());
}

}  // namespace
}  // namespace test::goods
