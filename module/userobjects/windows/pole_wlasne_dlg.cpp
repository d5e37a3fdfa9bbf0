#include "module/userobjects/windows/pole_wlasne_dlg.h"

#include "module/resources/fo_dialogs.h"
#include "module/userobjects/windows/pola_wlasne_cnt.h"

namespace {

constexpr UINT kControlValue = 1001;

}  // namespace

CPoleWlasneDlg::CPoleWlasneDlg(const OpisPolaWlasnego& field, _Recordset* choices, CWnd* owner)
    : CFlgDialog(kDialogPoleWlasne, owner), field_(field), choices_(choices) {
  SetAsksBeforeDiscarding(false);
}

ui::Item CPoleWlasneDlg::ValueControl() const {
  switch (field_.type) {
    case OwnFieldType::kDate:
      return ui::DateEdit(kControlValue).Width(12);
    case OwnFieldType::kNumber:
      return ui::NumberEdit(kControlValue).Width(12);
    case OwnFieldType::kAmount:
      return ui::AmountEdit(kControlValue, DecimalsOfAmount(field_.format)).Width(16);
    case OwnFieldType::kDictionary:
    case OwnFieldType::kList:
      return ui::Combo(kControlValue).Width(30);
    case OwnFieldType::kFlag:
      return ui::Check(kControlValue, L"Tak");
    case OwnFieldType::kText:
      break;
  }
  return ui::Edit(kControlValue).Width(40);
}

ui::DialogTemplate CPoleWlasneDlg::Template() const {
  return {.caption = field_.name,
          .body = ui::Form({ui::Field(field_.name + L":", ValueControl())}),
          .buttons = ui::OkCancelButtons()};
}

void CPoleWlasneDlg::OnLoadData(CFlgDataExchange& dx) {
  if (field_.type == OwnFieldType::kText && field_.format > 0) {
    DLV_MaxChars(dx, kControlValue, static_cast<int>(field_.format));
  }
  if (field_.IsChoice()) {
    CB_ResetContent(dx, kControlValue);
    if (choices_) CB_Fill(dx, kControlValue, choices_);
  }
  DLX_Value(dx, kControlValue, value_);
}

void CPoleWlasneDlg::OnSaveData(CFlgDataExchange& dx) {
  if (field_.required && !DV_Required(dx, kControlValue)) return;
  Variant value;
  if (!DSX_Value(dx, kControlValue, value)) return;
  // An empty text is no value.
  value_ = value.vt() == VT_BSTR && value.ToText().empty() ? Variant::Null() : value;
}
