#pragma once

#include <optional>

#include "platform/com/object.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/interfaces/item.h"
#include "platform/tessaran/interfaces/lookup.h"
#include "platform/tessaran/interfaces/refresh.h"

// A look-up's dialog, as the look-up sees it.
class LookupWindow {
 public:
  virtual CWnd& AsWindow() = 0;
  virtual void OnRefresh(const REFRESH_DATA& notice) = 0;
  virtual void RunPendingRefreshes() = 0;

 protected:
  ~LookupWindow() = default;
};

// The base of look-ups. A derived class runs its CFlgLookupDlg in ShowDialog and names the choice in FillRow.
class CComFlgLookup : public com::Implements<IFlgLookup, IFlgView, IFlgRefresh, ISupportErrorInfo> {
 public:
  static constexpr LONG kIdColumn = 0;
  static constexpr LONG kNameColumn = 1;

  HRESULT Init(IUnknown* instance, const Variant& context) override;
  HRESULT GetList(_RecordsetPtr* rows) override;
  HRESULT get_SearchText(CString* text) override;
  HRESULT put_SearchText(TextView text) override;
  HRESULT SetShowHook(IFlgTv2Events* hook, LONG value) override;

  HRESULT GetWindow(HWND* window) override;
  HRESULT Show(IUnknown* parent) override;

  HRESULT Refresh(const CLSID& clsid, ObjectChange change, const Variant& id) override;
  HRESULT SetRefreshActive(bool active) override;
  HRESULT InterfaceSupportsErrorInfo(const IID& iid) override;

  // For the dialog. Failures are raised.

  // Before Init, those of the running instance.
  IFlgInstancePtr GetInstance() const;
  IFlgDataFactoryPtr GetDataFactory() const { return DataFactoryOf(GetInstance()); }
  // Puts the id into the list, without a name, unless it is there. The list then stands on it.
  void AddItem(const Variant& id);
  // Takes the current row of `row`, whose first column is its id, as chosen.
  void AddRow(_Recordset* row);

  const CString& search_text() const { return search_text_; }
  // Null when there is none.
  IFlgTv2Events* show_hook() const { return show_hook_; }
  // Whether a caller takes each choice at once, so that the dialog stays open.
  bool HasObserver() const { return observer_ != nullptr; }
  bool IsRefreshActive() const { return refresh_active_; }
  void set_window(LookupWindow* window) { window_ = window; }

 protected:
  // Answers how the dialog ended; IDOK is a choice.
  virtual int ShowDialog(CWnd* /*parent*/) { return 0; }
  // Writes the name of the chosen `row` into the current row of list().
  virtual void FillRow(_Recordset* row) = 0;
  // False drops what FillRow wrote.
  virtual bool AcceptRow(_Recordset* /*row*/) { return true; }
  // For columns beyond ID and Nazwa.
  virtual void AppendColumns(_Recordset& /*list*/) {}

  // Forgets what was chosen before.
  void ClearList();
  _Recordset* list() const { return list_; }
  // What Init was given.
  const Variant& context() const { return context_; }

 private:
  void CreateList();

  com::Ptr<IUnknown> host_;
  Variant context_;
  _RecordsetPtr list_ = ado::NewRecordset();
  CString search_text_;
  com::Ptr<IFlgTv2Events> show_hook_;
  LONG show_hook_value_ = 0;
  com::Ptr<IFlgLookupCallback> observer_;
  LookupWindow* window_ = nullptr;
  bool refresh_active_ = true;
  std::optional<ObjectEventSubscription> notices_;
};
