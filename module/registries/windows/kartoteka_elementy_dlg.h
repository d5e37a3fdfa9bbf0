#pragma once

#include "module/moduleui/panes/filter_combo.h"
#include "platform/tessaran/interfaces/instance.h"
#include "platform/tessaran/interfaces/item.h"
#include "platform/tessaran/windows/dialog/flg_dialog.h"
#include "platform/tessaran/windows/grid/list_cnt.h"

// The elements of one registry, which the user adds, edits, deletes and numbers. Each change is saved at
// once, together with its accounts.
class CKartotekaElementyDlg : public CFlgDialog, private CGridEvents {
 public:
  // The choices of the filter.
  static constexpr LONG kShowAll = FilterCombo::kAll;
  static constexpr LONG kShowUnnumbered = 0;
  static constexpr LONG kShowNumbered = 1;

  // `source_kind` is the registry's kw_IdZrodla, 0 for none; `kind` is kRegistryOwn for an own registry.
  CKartotekaElementyDlg(IFlgInstance* instance, LONG registry_id, LONG source_kind, LONG kind, TextView name,
                        LONG shown, CWnd* parent);
  ~CKartotekaElementyDlg() override { DestroyWindow(); }

  // Whether any element was added, changed or deleted.
  bool changed() const { return changed_; }

  ui::DialogTemplate Template() const override;

 protected:
  void SubclassControls() override;
  void OnLoadData(CFlgDataExchange& dx) override;

 private:
  void OnGridRowsChanged() override;

  void RegisterCommands();
  void OnRowCommand(UINT command, void (CKartotekaElementyDlg::*run)(const Variant& id));
  void ConfigureList();

  com::Ptr<IFlgItemView> Fetch(const Variant& id) const;
  void Add();
  void Edit(const Variant& id);
  void Show(const Variant& id);
  void Delete(const Variant& id);
  void NumberElements(bool selected_only);

  const IFlgInstancePtr instance_;
  const LONG registry_id_;
  const LONG source_kind_;
  const CString name_;
  FilterChoice shown_;
  CListCnt list_;
  bool changed_ = false;
};
