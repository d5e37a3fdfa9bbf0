#pragma once

#include "module/api/userobjects/user_objects.h"
#include "module/resources/fo_dialogs.h"
#include "module/userobjects/windows/field_base_dlg.h"

// A number that the object's numbering format gives. A new object shows the number that it is going to get
// and takes the next one of the format when it is saved, unless the user chooses to type one; a stored
// object shows its number, which the user may correct.
class CFactoryObjectFieldNumberDlg : public CFactoryObjectFieldBaseDlg {
 public:
  // How a new object gets its number. The predicted number is only shown: the method in force stays.
  enum Method : LONG { kTyped = 0, kNext = 1, kPredicted = 2 };

  CFactoryObjectFieldNumberDlg();
  VARTYPE GetValueType() const override { return VT_BSTR; }
  UINT GetLabelCtrlId() const override { return kControlFoNumberLabel; }
  void SaveValue() override;

 protected:
  ui::Item ValueItem() const override;
  void OnInitDialog() override;
  void LoadExchange(CFlgDataExchange& dx, const Variant& value) override;

 private:
  void OnNumberMethod();
  // The format of the object; none when it has none.
  std::optional<LONG> Format() const;
  CString Predicted(LONG format) const;
  bool IsNewObject() const { return GetContextState() == ObjectState::kNew; }

  com::Ptr<IFoNumbering> numbering_;
  bool takes_next_ = false;
};
