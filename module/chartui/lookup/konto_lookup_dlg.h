#pragma once

#include "module/chartui/list/chart_grid.h"
#include "module/moduleui/lookup/lookup_dlg.h"
#include "module/moduleui/views/comm_op_helper.h"

// Lets the user choose from a year's chart, and add the account that he misses. The arguments are those of
// IKontoLookup; for a script several accounts can be chosen.
class CKontoLookupDlg : public CFlgLookupDlg, private CFlgGridViewCommOpHelper {
 public:
  CKontoLookupDlg(CComFlgLookup& lookup, LONG kind, LONG year_id, TextView condition, CWnd* owner,
                  bool for_script, bool allow_edit);

  // Before the dialog runs.
  void SetFilters(LONG level, LONG kind, LONG registry_accounts);

  ui::DialogTemplate Template() const override;

 protected:
  void SubclassControls() override;
  void OnLoadData(CFlgDataExchange& dx) override;
  void OnOK() override;
  bool TakeSelection() override;
  HRESULT BeforeNew(IFlgItem& object, UINT offset, Variant& parameter) override;

 private:
  void RegisterCommands();
  void AddAccount(UINT command);
  void TakeFilters();
  bool AreOnlyLeavesSelected();

  IFlgInstancePtr instance_;
  LONG kind_;
  LONG year_id_;
  CString condition_;
  bool for_script_;
  bool allow_edit_;
  bool year_open_ = false;
  CUtFlagSupport flags_;
  ChartFilters filters_{flags_};
  const std::vector<ChartFilters::Part> filter_parts_ = filters_.Parts();
};
