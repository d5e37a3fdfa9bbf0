#pragma once

#include "platform/tessaran/interfaces/data.h"
#include "platform/tessaran/interfaces/instance.h"
#include "platform/tessaran/windows/dialog/flg_dialog.h"
#include "platform/tessaran/windows/grid/list_cnt.h"

// The data sets of an object, for looking at. Failures are raised.
class CObjTestRsSource {
 public:
  // Null gives a source without data sets.
  explicit CObjTestRsSource(IFlgDataSetup* setup) : setup_(setup) {}

  LONG GetCount() const;
  CString GetName(LONG part) const;
  // A cursor of its own over all rows of the part as they are now; null when the part has no recordset.
  _RecordsetPtr GetRecordset(LONG part) const;

 private:
  com::Ptr<IFlgDataSetup> setup_;
};

// Lists the data sets of an object and shows the rows of the chosen one.
class CObjDetailsDlg : public CFlgDialog {
 public:
  static constexpr UINT kDataSets = 100;
  static constexpr UINT kRows = 101;

  CObjDetailsDlg(IFlgInstance* instance, CObjTestRsSource source, CWnd* owner);

  ui::DialogTemplate Template() const override;

 protected:
  void OnLoadData(CFlgDataExchange& dx) override;

 private:
  void ShowRows(LONG part);

  com::Ptr<IFlgInstance> instance_;
  CObjTestRsSource source_;
  std::unique_ptr<CListCnt> rows_;
};
