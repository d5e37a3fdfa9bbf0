#pragma once

#include "module/host/userfields/pola_wlasne.h"
#include "platform/tessaran/windows/dialog/flg_dialog.h"

// Asks for the value of one own field, in the control that its type needs. A choice offers the rows of its
// list: the stored value, then its text.
class CPoleWlasneDlg : public CFlgDialog {
 public:
  CPoleWlasneDlg(const OpisPolaWlasnego& field, _Recordset* choices, CWnd* owner);

  ui::DialogTemplate Template() const override;
  void PutValue(const Variant& value) { value_ = value; }
  // After IDOK.
  const Variant& GetValue() const { return value_; }

 protected:
  void OnLoadData(CFlgDataExchange& dx) override;
  void OnSaveData(CFlgDataExchange& dx) override;

 private:
  ui::Item ValueControl() const;

  OpisPolaWlasnego field_;
  _RecordsetPtr choices_;
  Variant value_;
};
