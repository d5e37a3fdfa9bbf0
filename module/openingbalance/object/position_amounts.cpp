// The one writer of a position's amounts, and the entry points over it.

#include "module/api/errors.h"
#include "module/openingbalance/object/bilans_otwarcia.h"

namespace {

constexpr TextView kWalutaKrajowa = L"PLN";

TextView AmountColumn(LONG side) { return side == kStronaWn ? L"dko_KwotaWn" : L"dko_KwotaMa"; }

}  // namespace

HRESULT CCoBilansOtwarcia::ZapiszPozycje(TextView account, LONG side, base::Money amount,
                                         base::Money currency_amount, TextView currency, bool must_be_new,
                                         bool settlement, Variant* position_id) {
  if (account.empty() || currency.empty() || currency.size() > 3 || (side != kStronaWn && side != kStronaMa))
    return E_INVALIDARG;
  return com::Guarded([&] {
    const bool zero = amount == base::Money();
    bool has_settlements = false;
    if (settlement) com::Ignore(rozrachunki().MaDokumenty(account, side, &has_settlements));
    const bool keeps_settlements = settlement && has_settlements;

    const _RecordsetPtr positions = GetRecordset(kPozycje);
    const bool found = com::Check(ZnajdzPozycje(positions, account, side, nullptr));
    if (found && must_be_new) return kErrBOPozycjaIstnieje;
    if (!found) {
      if (zero && !must_be_new && !keeps_settlements) return S_OK;
      // Refused before the row is there, so that a refusal leaves nothing behind.
      if (zero && com::Check(MaRozniceKursowe(account))) return kErrBORozniceKursowe;
      DodajWierszPozycji(account);
    }

    Variant home = Variant::Null();
    Variant in_currency = Variant::Null();
    base::Money rate = base::Money::FromInteger(1);
    if (!zero || keeps_settlements) {
      home = amount;
      if (currency == kWalutaKrajowa) {
        in_currency = home;
      } else {
        in_currency = currency_amount;
        if (currency_amount > base::Money())
          rate = amount.DividedBy(currency_amount, base::Rounding::kHalfAwayFromZero);
      }
    }
    const Variant id = positions->GetValue(L"dko_Id");
    if (zero && found) com::Check(UsunDostawyPozycji(id, Variant(CString(account))));

    const CString column(AmountColumn(side));
    positions->PutValue(column, home);
    positions->PutValue(column + L"Waluta", in_currency);
    positions->PutValue(L"dko_Waluta", currency);
    positions->PutValue(L"dko_Kurs", rate);
    positions->PutValue(L"dko_Grupa", side);
    if (!found) UstawZakladkePozycji(account, side, positions->GetBookmark());
    if (position_id) *position_id = id;
    return S_OK;
  });
}

HRESULT CCoBilansOtwarcia::ZapiszKwotyPozycji(TextView account, LONG side, base::Money amount,
                                              base::Money currency_amount, TextView currency,
                                              bool must_be_new, bool settlement) {
  return ZapiszPozycje(account, side, amount, currency_amount, currency, must_be_new, settlement, nullptr);
}

HRESULT CCoBilansOtwarcia::UstawKwotyPozycji(TextView account, LONG side, base::Money amount,
                                             base::Money currency_amount, TextView currency,
                                             bool settlement) {
  return ZapiszKwotyPozycji(account, side, amount, currency_amount, currency, false, settlement);
}

HRESULT CCoBilansOtwarcia::DodajPozycjeWalutowa(TextView account, LONG side, base::Money amount,
                                                base::Money currency_amount, TextView currency,
                                                LONG* position_id) {
  Variant id;
  const HRESULT hr = ZapiszPozycje(account, side, amount, currency_amount, currency, true, false, &id);
  if (hr == S_OK && position_id) *position_id = id.ToLong();
  return hr;
}

HRESULT CCoBilansOtwarcia::DodajPozycje(TextView account, LONG side, base::Money amount,
                                        base::Money currency_amount, TextView currency) {
  return ZapiszKwotyPozycji(account, side, amount, currency_amount, currency, true, false);
}

HRESULT CCoBilansOtwarcia::PodajPozycje(TextView account, LONG side, base::Money* amount,
                                        base::Money* currency_amount, CString* currency, LONG* position_id) {
  if (account.empty() || !amount || !currency_amount || !currency || !position_id) return E_INVALIDARG;
  *amount = {};
  *currency_amount = {};
  *currency = kWalutaKrajowa;
  if (side != kStronaWn && side != kStronaMa) return E_INVALIDARG;
  return com::Guarded([&] {
    const _RecordsetPtr positions = GetRecordset(kPozycje);
    if (!com::Check(ZnajdzPozycje(positions, account, side, nullptr))) return S_FALSE;
    const CString column(AmountColumn(side));
    if (const Variant value = positions->GetValue(column); value.vt() == VT_CY) *amount = value.ToMoney();
    if (const Variant value = positions->GetValue(column + L"Waluta"); value.vt() == VT_CY)
      *currency_amount = value.ToMoney();
    if (const Variant value = positions->GetValue(L"dko_Waluta"); value.vt() == VT_BSTR)
      *currency = value.text();
    if (const Variant value = positions->GetValue(L"dko_Id"); value.vt() == VT_I4)
      *position_id = value.ToLong();
    return S_OK;
  });
}
