#include "platform/tessaran/windows/controls/number_edits.h"

#include "platform/base/text.h"
#include "platform/tessaran/polish_numbers.h"

namespace {

bool CheckUnlessBlank(CFlgDataExchange& dx, UINT id, bool (*check)(TextView), TextView message) {
  const CString text = base::Trim(dx.window().Get(id).GetWindowText());
  if (text.empty() || check(text)) return true;
  dx.AddError(id, message);
  return false;
}

}  // namespace

CNipEdit::CNipEdit() { SetPolish(true); }

void CNipEdit::SetPolish(bool polish) {
  polish_ = polish;
  SetPattern(polish ? L"([Pp][Ll])?[0-9 -]{0,16}" : L"[0-9A-Za-z +*-]{0,20}");
}

CRegonEdit::CRegonEdit() { SetPattern(L"[0-9 -]{0,20}"); }

CPostalCodeEdit::CPostalCodeEdit() { SetPattern(L"[0-9 -]{0,8}"); }

CString CPostalCodeEdit::GetWindowText() const {
  const CString text = base::Trim(CEdit::GetWindowText());
  const bool digits = text.size() == 5 && text.find_first_not_of(L"0123456789") == CString::npos;
  return digits ? text.substr(0, 2) + L"-" + text.substr(2) : text;
}

void CPostalCodeEdit::OnLeft() {
  const CString text = GetWindowText();
  if (text != CEdit::GetWindowText()) SetWindowText(text);
  CEdit::OnLeft();
}

CBankAccountEdit::CBankAccountEdit() { SetPattern(L"([Pp][Ll])?[0-9 -]{0,40}"); }

void CBankAccountEdit::SetIban(bool iban) {
  iban_ = iban;
  SetWindowText(FormatNumerRachunku(GetWindowText(), iban_));
}

void CBankAccountEdit::OnLeft() {
  const CString text = GetWindowText();
  const CString formatted = FormatNumerRachunku(text, iban_);
  if (formatted != text) SetWindowText(formatted);
  CEdit::OnLeft();
}

namespace ui {
Item NipEdit(UINT id) { return Custom<CNipEdit>(id).Width(16); }
Item RegonEdit(UINT id) { return Custom<CRegonEdit>(id).Width(16); }
Item PostalCodeEdit(UINT id) { return Custom<CPostalCodeEdit>(id).Width(8); }
Item BankAccountEdit(UINT id) { return Custom<CBankAccountEdit>(id).Width(36); }
}  // namespace ui

bool DV_PoprawnyNIP(CFlgDataExchange& dx, UINT id, TextView message) {
  return CheckUnlessBlank(dx, id, &PoprawnyNIP, message);
}

bool DV_PoprawnyREGON(CFlgDataExchange& dx, UINT id, TextView message) {
  return CheckUnlessBlank(dx, id, &PoprawnyREGON, message);
}

bool DV_PoprawnyRachunek(CFlgDataExchange& dx, UINT id, TextView message) {
  return CheckUnlessBlank(dx, id, &PoprawnyNumerRachunku, message);
}
