#pragma once

#include <memory>
#include <optional>

#include "module/moduleui/service/description.h"
#include "module/moduleui/service/service_tables.h"
#include "platform/com/object.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/interfaces/item.h"
#include "platform/tessaran/interfaces/service.h"

class CBaseGrid;
class CFlgServiceView;

// The base of the object behind a module window. It checks the user's rights, owns the view and the window's
// description, and carries the host's commands and the instance's change notices to the view. Commands that
// the view does not handle itself are offered to the service.
class CComFlgService : public com::Implements<IFlgService, IFlgServiceView, IFlgText, IFlgRefresh,
                                              IErpService, ISupportErrorInfo>,
                       public CCmdTarget {
 public:
  HRESULT InterfaceSupportsErrorInfo(const IID& iid) override;

  // IFlgService
  HRESULT Init(IUnknown* site, const Variant& parameter) override;
  HRESULT IsSameService(const CLSID& clsid, const Variant& parameter) override;
  HRESULT GetScriptObject(com::Ptr<IDispatch>* object) override;
  HRESULT IsProgramModule(bool* program) override;

  // IFlgServiceView
  HRESULT GetWindow(HWND* window) override;
  HRESULT Load(IFlgWnd* parent, IUnknown* instance) override;
  HRESULT LoadEmbedded(IFlgWnd* parent, IUnknown* instance, UINT slot_id) override;
  HRESULT Unload() override;
  HRESULT Activate() override;
  HRESULT Deactivate() override;
  HRESULT QueryViewState() override;
  HRESULT AddObject(const CLSID& clsid, const Variant& parameter) override;
  HRESULT RunAddCommand() override;
  HRESULT ExecCommand(UINT id, bool test) override;
  HRESULT UpdateCommand(UINT id, IFlgCmdUI* state) override;
  HRESULT PreTranslateMessage(const ui::Key& key) override;
  HRESULT ProcessWindowMessage(UINT message, const ui::MessageArgs& args, LONG* result) override;
  HRESULT NotifyView(LONG code, LONG first, LONG second) override;

  // IFlgText: the view's title.
  HRESULT GetText(LONG kind, CString* text) override;
  HRESULT GetTextDirect(const Variant&, IFlgDataFactory*, CString*) override { return E_NOTIMPL; }
  HRESULT GetTextDirectSql(const Variant&, CString*) override { return E_NOTIMPL; }

  // IFlgRefresh
  HRESULT Refresh(const CLSID& clsid, ObjectChange change, const Variant& id) override;
  HRESULT SetRefreshActive(bool active) override;

  // IErpService
  HRESULT SetModuleId(LONG id) override;
  HRESULT GetModuleId(LONG* id) override;
  HRESULT Execute(LONG type, LONG operation_id, TextView text, TextView parameter) override;
  HRESULT ExecuteOperation(LONG type, LONG operation_id, TextView text, TextView parameter) override;
  HRESULT GetCommandState(LONG type, LONG operation_id, TextView text, bool* enabled) override;
  HRESULT QueryCommandState(LONG type, LONG operation_id, TextView text, bool* enabled) override;
  HRESULT RunSqlExtension(LONG id) override;
  HRESULT SetFilter(LONG id) override;
  HRESULT GetCurrentFilter(LONG* id) override;
  HRESULT IsFilterRequired(bool* required) override;
  HRESULT GetColorScheme(LONG* scheme) override;
  HRESULT GetTitle(CString* title) override;
  HRESULT GetSubtitle(CString* subtitle) override;
  HRESULT GetText3(CString* text) override;
  HRESULT GetFunctionCount(LONG* count) override;
  HRESULT GetFunction(LONG index, const tagErpFunctionData** function) override;
  HRESULT GetToolCount(LONG* count) override;
  HRESULT GetTool(LONG index, const tagErpToolData** tool) override;
  HRESULT GetAssocSvcCount(LONG* count) override;
  HRESULT GetAssocSvc(LONG index, const tagErpAssocSvcData** module) override;
  HRESULT GetFilterCount(LONG* count) override;
  HRESULT GetFilter(LONG index, const tagErpSvcFilterData** filter) override;
  HRESULT GetViewValue(LONG* value) override;
  HRESULT GetViewTexts(CString* first, CString* second) override;
  HRESULT SetViewText(TextView text) override;
  HRESULT QueryViewInfo(IFlgWnd* parent, IUnknown* instance, IErpCommandSink* sink) override;

  // The static description, which a derived service supplies.

  // Each item is a menu of the menu bar.
  virtual ui::Menu GetMenu() const { return {}; }
  virtual ui::Menu GetToolTable() const { return {}; }
  virtual SubmenuTable<ParamFunction> GetParamFunctions() const { return {}; }
  virtual SubmenuTable<ReportFunction> GetReports() const { return {}; }
  virtual std::span<const NamedCommand> GetNamedCommands() const { return {}; }

  // For the view and the script layer. Failures are raised.

  const CLSID& GetServiceGuid() const { return class_.clsid; }
  LONG module_id() const { return module_id_; }
  const Variant& parameter() const { return parameter_; }
  // Null while the window is not loaded.
  CFlgServiceView* view() const { return view_.get(); }
  IFlgWnd* parent() const { return parent_; }
  bool IsEmbedded() const { return embedded_; }
  // The one given to Load, or else to Init. E_POINTER when there is none.
  IFlgInstancePtr GetInstance() const { return InstanceOf(host()); }
  _ConnectionPtr GetConnection() const { return ActiveConnection(host()); }
  _ConnectionPtr GetConnectionSelect() const { return SelectConnection(host()); }

  // The command that an operation names.
  std::optional<UINT> ResolveCommand(LONG type, TextView text) const;
  // The command behind a stored shortcut or context-menu function.
  std::optional<UINT> TranslateCommandId(UINT id) const;
  void RunFunctionCommand(UINT id);
  // Hands the view the notices that were kept for it.
  void FlushRefreshes();
  HRESULT SaveUserFilter();

 protected:
  explicit CComFlgService(const ServiceClass& service_class);
  ~CComFlgService() override;
  // An override must call this one.
  void FinalRelease() override;

  virtual std::unique_ptr<CFlgServiceView> CreateView() = 0;
  // Anything but S_OK ends the loading with that answer.
  virtual HRESULT BeforeView() { return S_OK; }

  // Filled by the script layer.
  virtual HRESULT RunScriptOperation(LONG /*operation_id*/) { return E_NOTIMPL; }
  virtual com::Ptr<IDispatch> ScriptObject() { return nullptr; }

 private:
  friend class CFlgServiceView;

  IUnknown* host() const { return instance_ ? instance_ : site_; }
  HWND window() const;

  HRESULT LoadView(IFlgWnd* parent, IUnknown* instance, UINT slot_id, bool embedded);
  void CheckRights() const;
  void OnViewDestroyed();
  void ListCommands(IErpCommandSink& sink);

  void HandMenusToHost() const;
  void AppendReportMenu(ui::Menu& menu) const;
  void AppendParamMenu(ui::Menu& menu) const;

  HRESULT EnsureLoaded();
  HRESULT LoadDescription();
  void LoadStaticDescription();
  void LoadTitles();
  void HandDescriptionToView();
  template <class Out, class Read>
  HRESULT Describe(Out* out, Read read);

  void ReadColorScheme();
  bool HostHasColorScheme() const;
  HRESULT LoadRequiredFilter();
  HRESULT LoadUserFilter();
  HRESULT ApplyFilter(LONG id);

  void QueueRefresh(const REFRESH_DATA& notice);

  // False when the user gave up or was told why not.
  bool PrepareCommandText(bool multiple, TextView title, CString& text);
  CBaseGrid* GetGrid(LONG number) const;

  const ServiceClass class_;
  com::Ptr<IUnknown> site_;
  Variant parameter_;
  com::Ptr<IFlgWnd> parent_;
  com::Ptr<IUnknown> instance_;
  bool embedded_ = false;

  LONG module_id_ = 0;
  bool program_module_ = false;
  LONG color_scheme_ = 0;
  bool description_loaded_ = false;
  ModuleDescription description_;

  LONG current_filter_ = kNoId;
  bool filter_required_ = false;
  // Kept for a view that does not exist yet.
  CString filter_condition_;

  bool refresh_active_ = true;
  std::vector<REFRESH_DATA> pending_refreshes_;
  std::optional<ObjectEventSubscription> notices_;

  std::unique_ptr<CFlgServiceView> view_;
};
