#include "module/userobjects/windows/number_field_dlg.h"

#include "module/api/userobjects/class_ids.h"
#include "module/host/userfields/fo_definition.h"
#include "module/resources/fo_dialogs.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/reporting/tip_msg_box.h"
#include "platform/ui/controls/lists.h"

CFactoryObjectFieldNumberDlg::CFactoryObjectFieldNumberDlg()
    : numbering_(com::Create<IFoNumbering>(CLSID_FoNumbering)) {
  OnControl(kControlFoValue, ui::Event::kChanged, [this] { OnValueChanged(); });
  OnControl(kControlFoNumberMethod, ui::Event::kChanged, [this] { OnNumberMethod(); });
}

ui::Item CFactoryObjectFieldNumberDlg::ValueItem() const {
  return ui::Row({ui::Edit(kControlFoValue).Grow(),
                  ui::ComboLink(kControlFoNumberMethod).Tip(L"Jak konto dostaje numer")});
}

void CFactoryObjectFieldNumberDlg::OnInitDialog() {
  auto& methods = Get<CComboBox>(kControlFoNumberMethod);
  methods.AddItem({L"kolejny z numeracji", kNext});
  methods.AddItem({L"wpisany", kTyped});
  methods.AddItem({L"przewidywany numer", kPredicted});
  methods.ShowWindow(bound_ && IsNewObject());
  CFactoryObjectFieldBaseDlg::OnInitDialog();
}

std::optional<LONG> CFactoryObjectFieldNumberDlg::Format() const {
  const com::Ptr<IFoObject> host = Host();
  LONG format = -1;
  if (!host || FAILED(host->GetNumberingFormat(&format)) || format < 0) return std::nullopt;
  return format;
}

CString CFactoryObjectFieldNumberDlg::Predicted(LONG format) const {
  CString number;
  com::Check(numbering_->PredictNumber(CRtInstance::GetDataFactory(), bound_, format, &number));
  return number;
}

// A new object without a number shows the one that it is going to get; the format's counter moves only when
// the object is saved, so that a dialog given up leaves no gap in the numbers.
void CFactoryObjectFieldNumberDlg::LoadExchange(CFlgDataExchange& dx, const Variant& value) {
  auto& methods = Get<CComboBox>(kControlFoNumberMethod);
  takes_next_ = false;
  if (value.IsNullOrEmpty() && IsNewObject()) {
    if (const std::optional<LONG> format = Format()) {
      DLX_Text(dx, kControlFoValue, Predicted(*format));
      takes_next_ = true;
    }
  } else {
    CFactoryObjectFieldBaseDlg::LoadExchange(dx, value);
  }
  methods.SelectData(takes_next_ ? kNext : kTyped);
  Get(kControlFoValue).EnableWindow(!takes_next_);
}

void CFactoryObjectFieldNumberDlg::OnNumberMethod() {
  try {
    auto& methods = Get<CComboBox>(kControlFoNumberMethod);
    const LONG method = methods.GetSelectedData().value_or(kTyped);
    const std::optional<LONG> format = Format();
    // A method refused, and the predicted number, which is only shown, leave the method in force chosen.
    const LONG in_force = takes_next_ ? kNext : kTyped;
    if (method != kTyped && !format) {
      methods.SelectData(in_force);
      TipMsgBox(&Get(kControlFoValue), L"Nie zdefiniowano formatu numeracji.", field().GetOwner()->name(),
                MB_ICONWARNING);
      return;
    }
    if (method == kPredicted) {
      methods.SelectData(in_force);
      TipMsgBox(&Get(kControlFoValue), Predicted(*format), L"Przewidywany numer ", MB_ICONINFORMATION);
      return;
    }
    const bool next = method == kNext;
    takes_next_ = next;
    CWnd& value = Get(kControlFoValue);
    if (format) {
      const Reloading reloading(*this);
      value.SetWindowText(Predicted(*format));
    }
    value.EnableWindow(!next);
    if (next) {
      com::Check(field().WriteToRecordset(Host(), Variant::Null()));
    } else {
      OnValueChanged();
      value.SetFocus();
    }
  } catch (const _com_error& error) {
    ShowFailure(error);
  }
}

void CFactoryObjectFieldNumberDlg::SaveValue() {
  if (!takes_next_ || !HasValueRow()) return CFactoryObjectFieldBaseDlg::SaveValue();
  const _RecordsetPtr row = GetValueRecordset();
  const std::optional<LONG> format = Format();
  if (!row || !format || !row->GetValue(*field().GetKolumna()).IsNullOrEmpty()) return;
  CString number;
  com::Check(numbering_->ReserveNumber(CRtInstance::GetDataFactory(), bound_, *format, &number));
  row->PutValue(*field().GetKolumna(), number);
  const Reloading reloading(*this);
  Get(kControlFoValue).SetWindowText(number);
}
