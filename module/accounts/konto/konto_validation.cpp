// The checks of an account before it is saved.

#include "module/accounts/konto/chart_memo.h"
#include "module/accounts/konto/konto.h"
#include "module/api/errors.h"
#include "module/api/rights.h"
#include "module/api/source_kinds.h"
#include "module/host/helpers/rs_fields.h"
#include "module/resources/konto_dialog.h"
#include "platform/base/text.h"

HRESULT CCoKonto::OnValidate() {
  com::Check(Base::OnValidate());
  // The row is asked for once, after the hooks of the base, which may run scripts. The number is read once;
  // where its analytic part is completed, it is written back and read again.
  const _RecordsetPtr row = GetRecordset();
  const CString prefix = NumberPrefix();
  Variant value = Field(row, Column::kNr);
  CString number = value.TextOr(L"");
  ValidateAnalytic(row, prefix, value, number);
  if (KindOf(row) == kAccountWithoutKind) {
    AddError(kPageKontoPodstawowe, kControlKontoTyp, L"Proszę wybrać typ konta.", kErrAccountTypeRequired);
  }
  if (SUCCEEDED(first_error())) ValidateNumber(prefix, number);
  ValidateCurrency(row);
  ValidateSettlementRight(row);
  return first_error();
}

void CCoKonto::ValidateAnalytic(_Recordset* row, TextView prefix, Variant& value, CString& number) {
  const auto refuse = [this](TextView message, HRESULT hr) {
    AddError(kPageKontoPodstawowe, kControlKontoNumer, message, hr);
  };
  const TextView analytic = TextView(number).substr(std::min(prefix.size(), number.size()));
  if (analytic.empty()) return refuse(L"Proszę wpisać numer konta.", kErrAccountNumberEmpty);
  if (analytic.size() > max_analytic_length_) {
    return refuse(L"Zbyt długi numer analityki.", kErrAnalyticNumberTooLong);
  }
  if (FAILED(Konto_SprawdzSegment(analytic))) {
    return refuse(L"Niepoprawny numer analityki.", kErrInvalidAccountNumber);
  }
  if (UzupelnijNrAnalityki(prefix.size(), number)) {
    value = Field(row, Column::kNr);
    number = value.TextOr(L"");
  }
  com::Ignore(ValidateUniqueNumber(row, &value));
}

HRESULT CCoKonto::ValidateUniqueNumber(_Recordset* row, const Variant* number) {
  constexpr TextView kNotUnique = L"Proszę wpisać unikalny numer analityki.";
  const std::optional<bool> taken = number ? IsNumberTakenInChart(row, *number) : std::nullopt;
  if (!taken) {
    return ValidateUnique(L"ko_Nr", L"ko_IdRokuObrotowego", kPageKontoPodstawowe, kControlKontoNumer,
                          kNotUnique, kMainPart, false, kErrDuplicateAccountNumber);
  }
  if (!*taken) return S_OK;
  AddError(kPageKontoPodstawowe, kControlKontoNumer, kNotUnique, kErrDuplicateAccountNumber);
  return kErrDuplicateAccountNumber;
}

// Asks the numbers that the transaction's operation has read at once, where the check would compare the
// row's number within the row's year.
std::optional<bool> CCoKonto::IsNumberTakenInChart(_Recordset* row, const Variant& number) {
  const Variant year = Field(row, Column::kIdRokuObrotowego);
  if (number.vt() != VT_BSTR || year.vt() != VT_I4) return std::nullopt;
  // The table's key keeps the number that an account holds unique in its year.
  if (!IsNew() && number.text() == StoredNumber() &&
      year.ToLong() == GetRsFieldLong(GetDataRaw(), L"ko_IdRokuObrotowego")) {
    return false;
  }
  const LONG own_id = IsNew() ? 0 : Field(row, Column::kId).LongOr(0);
  return ChartMemo::Instance().IsNumberTaken(GetConnection(), year.ToLong(),
                                             parent_ ? parent_->number : CString(), number.text(), own_id);
}

// A number whose analytic part is long enough is only upper-cased.
bool CCoKonto::UzupelnijNrAnalityki(std::size_t start, TextView number) {
  const std::size_t width = pads_analytic_ ? max_analytic_length_ : 0;
  const CString completed =
      base::Upper(number.size() >= start + width
                      ? number
                      : base::Left(number, start) + base::PadLeft(base::Mid(number, start), width, L'0'));
  if (completed == number) return false;
  SetField(L"ko_Nr", completed);
  return true;
}

// The number alone says whose sub-account this is, so it must name the parent that the account came from.
void CCoKonto::ValidateNumber(TextView prefix, TextView number) {
  if (SUCCEEDED(Konto_SprawdzNumer(number)) && number.starts_with(base::Upper(prefix))) return;
  AddError(kPageKontoPodstawowe, kControlKontoNumer, L"Niepoprawny numer konta.", kErrInvalidAccountNumber);
}

void CCoKonto::ValidateCurrency(_Recordset* row) {
  if (!Field(row, Column::kWalutowe).BoolOr(false)) return;
  const bool starts_settling =
      Field(row, Column::kRozrachunkowe).BoolOr(false) && !StoredFlag(L"ko_Rozrachunkowe");
  if (starts_settling && !IsNew()) return ClearCurrency();
  com::Ignore(ValidateRequired(L"ko_Waluta", kPageKontoInne, kControlKontoWaluta,
                               L"Konto walutowe musi mieć wybraną walutę.", kMainPart, kErrCurrencyRequired));
}

void CCoKonto::ValidateSettlementRight(_Recordset* row) {
  // Most accounts are not linked, which is the first thing to ask.
  const bool settles_with_partners = Field(row, Column::kPowiazane).BoolOr(false) &&
                                     Field(row, Column::kRozrachunkowe).BoolOr(false) &&
                                     Field(row, Column::kIdKartoteki).LongOr(0) == kSourcePartners;
  if (!settles_with_partners) return;
  CString reason;
  const HRESULT hr = GetInstance()->CheckPermission(kRightPartnerSettlements, &reason);
  if (FAILED(hr)) AddError(kPageKontoPodstawowe, kControlKontoRozrachunkowe, reason, hr);
}
