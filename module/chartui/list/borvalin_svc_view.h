#pragma once

#include "module/chartui/fiscal_year.h"
#include "module/chartui/list/chart_grid.h"
#include "module/moduleui/views/grid_view.h"

class CBorvalinSvcFilter : public CFlgFilterDlg {
 public:
  explicit CBorvalinSvcFilter(CUtFlagSupport& flags);

 private:
  ChartFilters filters_;
};

// The chart of the host's current fiscal year. It follows a change of that year, and while the year is closed
// it says so and disables the commands that would change the chart.
class CBorvalinSvcView : public CFlgGridView {
 public:
  explicit CBorvalinSvcView(CComFlgService& service);

  void Refresh() override;
  void OnUpdateView() override;
  void OnRefresh(const REFRESH_DATA& notice) override;

  HRESULT ExecNew(UINT command, Variant* new_id) override;
  HRESULT ExecEdit(const Variant& id, UINT command) override;
  void AfterChange(const REFRESH_DATA& notice) override;

 protected:
  CString GetGridCondition() override;
  CString GetKeyColumn() const override { return L"ko_Id"; }
  void CreateWorkArea() override;
  HRESULT BeforeNew(IFlgItem& object, UINT offset, Variant& parameter) override;

 private:
  void RegisterCommands();
  void RegisterCommandStates();
  void RegisterCommandRights();
  // Shows what the step raises as a data object's failure is shown.
  void RunReporting(const std::function<void()>& step);

  LONG year_id() const { return year_ ? year_->id : 0; }
  bool IsYearOpen() const { return year_ && !year_->closed; }
  // Answers whether the current year is another than the one listed.
  bool ReadYear();
  void ShowYear();

  std::optional<FiscalYearInfo> year_;
  // The window's first activation follows its making, which has just read the year.
  bool year_just_read_ = false;
  // While the dialog of an account that the user adds or edits here is open.
  bool editing_ = false;
  CUtFlagSupport flags_;
  CFlgTitleWnd title_;
  CBorvalinSvcFilter filter_{flags_};
};
