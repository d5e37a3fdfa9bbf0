#pragma once

#include <pugixml.hpp>
#include <vector>

#include "app/instance/factory/data_factory.h"
#include "app/instance/host.h"
#include "module/api/userobjects/user_objects.h"

namespace app {

using InstanceBase =
    com::Extends<com::EventSource<IFlgObjectEvents, DataFactory>, IFlgInstance, IFlgInstanceExt,
                 IFlgSessionInfo, IKalvero, IFlgContext, IFlgTitle, IFlgProgress, IFlgChangeLog,
                 IFlgExceptionLog, IFlgErpProduct, IFlgAttributeHost, IFlgAdministrator, IFoHost>;

// The one object that modules are handed as their instance and their data factory. Its members are spread by
// topic over instance*.cpp.
class Instance final : public InstanceBase {
 public:
  Instance(std::unique_ptr<CompanySession> session, TextView configuration, LONG session_mode,
           Presenter& presenter);

  // Lets go of the database, the presenter and the script root.
  void Close();
  void SelectFiscalYear(LONG year_id);
  void set_script_root(IUnknown* root) { script_root_ = root; }

  // The company and its configuration.
  HRESULT IsComponentAvailable(TextView prog_id) override;
  HRESULT QueryConfig(TextView path, pugi::xml_node* node) override;
  HRESULT OpenHostTable(LONG table, _RecordsetPtr* rs) override;
  HRESULT OpenSystemTable(LONG table, _RecordsetPtr* rs) override;
  HRESULT get_IdRokuObrotowego(LONG* year_id) override;
  HRESULT put_IdRokuObrotowego(LONG year_id) override;
  HRESULT GetContext(Variant* context) override;
  HRESULT GetTitle(LONG index, CString* title) override;

  // Scripts.
  HRESULT GetScriptRoot(com::Ptr<IUnknown>* root) override;
  HRESULT PrzedZmianaFlagi(LONG group, LONG object_id, const Variant& flag_id, const Variant& name,
                           const Variant& comment) override;
  HRESULT PoZmianieFlagi(LONG group, LONG object_id, const Variant& flag_id, const Variant& name,
                         const Variant& comment) override;

  // The user and his rights.
  HRESULT GetUserName(CString* name) override;
  HRESULT GetUserId(LONG* id) override;
  HRESULT GetRightsUserName(CString* name) override;
  HRESULT GetRightsUserId(LONG* id) override;
  HRESULT GetStaffMemberId(LONG* id) override;
  HRESULT GetSessionMode(LONG* mode) override;
  HRESULT CheckPermission(LONG right, CString* reason) override;
  HRESULT ShowPermissionRefusal(LONG right, HWND owner) override;
  HRESULT CheckAccess(LONG access, CString* reason) override;
  HRESULT ShowAccessRefusal(LONG access, HWND owner) override;
  HRESULT CheckProgramAccess(LONG program, LONG access, HWND owner) override;
  HRESULT ShowProgramAccessRefusal(LONG program, LONG access, HWND owner) override;
  HRESULT ShowProgramAccessRefusalList(std::span<const LONG> programs, LONG access, HWND owner) override;
  HRESULT ConfirmProgramAccess(LONG program, LONG access, HWND owner) override;
  HRESULT ConfirmProgramAccessList(std::span<const LONG> programs, LONG access, HWND owner) override;

  // What reaches the user and his windows.
  HRESULT ShowMessage(TextView caption, TextView text, HWND owner) override;
  HRESULT ShowMessageWithDetails(TextView caption, TextView text, TextView details, HWND owner) override;
  HRESULT GetViewHost(com::Ptr<IFlgWnd>* window) override;
  HRESULT SetCaption(TextView caption) override;
  HRESULT LogChange(TextView text, const CLSID& clsid, const Variant& parameter) override;
  HRESULT LogException(TextView text, HRESULT code, const IID& iid, TextView description) override;
  HRESULT NotifyObjectEvent(const CLSID& clsid, ObjectChange change, const Variant& id) override;

  HRESULT Begin() override;
  HRESULT End() override;
  HRESULT BeginStage(TextView text, LONG lower, LONG upper) override;
  HRESULT SetPosition(LONG position) override;
  HRESULT EndStage() override;
  HRESULT SetTitle(TextView title) override;
  HRESULT ClearTitle() override;
  HRESULT SetMessage(TextView text) override;

 private:
  class ViewHost;

  void* FindInterface(const IID& iid) override;
  // Raises CO_E_OBJNOTCONNECTED after Close.
  Presenter& presenter() const;
  LONG FiscalYear();
  // Empty while the company has no year.
  CString FiscalYearTitle();

  void Switch(bool on);
  bool HoldsNotices() const { return switched_off_ > 0 || !progress_.empty(); }
  void SendHeldNotices();
  template <class Change>
  HRESULT ChangeProgress(Change change);

  Presenter* presenter_;
  com::Ptr<IUnknown> script_root_;
  const bool administrator_;
  const LONG session_mode_;
  pugi::xml_document configuration_;
  LONG fiscal_year_ = kNoId;

  int switched_off_ = 0;
  // One for each run that has begun, the innermost last.
  std::vector<ProgressState> progress_;
  std::vector<CLSID> held_notices_;
};

}  // namespace app
