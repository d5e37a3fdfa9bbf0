#pragma once

#include "module/userobjects/windows/field_base_dlg.h"
#include "platform/tessaran/windows/grid/edit_cnt.h"

// A grid field of a tab: the rows of the field's SQL, each of their columns shown. A list grid only shows
// them; the cells of an editable grid are typed into, and the object saves its rows with itself. The grid
// keeps the user's layout under the field's key (CFactoryObjectPageBase::FormatGridConfigKey). On a read-only
// tab either can only be browsed. The fields that compute on the event of a chosen row follow each row
// that the cursor comes to rest on.
class CFactoryObjectFieldGridDlg : public CFactoryObjectFieldBaseDlg, private CGridEvents {
 public:
  explicit CFactoryObjectFieldGridDlg(bool editable);
  ~CFactoryObjectFieldGridDlg() override;

  VARTYPE GetValueType() const override { return VT_EMPTY; }
  // The first load sets the grid up; later ones show the rows anew.
  void LoadValue() override;
  void SaveValue() override;
  LONG ReloadValue() override;
  // Opens the rows again, as the values that their condition names now are.
  LONG RefreshChoices() override;

 protected:
  ui::Item ValueItem() const override;
  void LoadExchange(CFlgDataExchange&, const Variant&) override {}
  void SaveExchange(CFlgDataExchange&, Variant&) override {}

 private:
  IFactoryObjectFieldGrid& grid_field() const;
  std::vector<CDrvColInfo> Columns(_Recordset& rows) const;
  void ShowRows();
  // CGridEvents
  void OnGridRowSettled() override;

  const bool editable_;
  CEditCnt container_;
  bool set_up_ = false;
  LONG settled_row_ = 0;
};
