// One side of a carried account as a position: in the account's currency where its balance in the currency
// lies on the same side, with the currency's unused inflows as the position's batches.

#include "module/openingbalance/object/bilans_otwarcia.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

namespace {

constexpr TextView kPLN = L"PLN";

// The text of a failure for the report.
CString DescriptionOf(HRESULT hr) {
  const CString text = com::ErrorText(hr);
  return text.empty() ? CString(L"Nieokreślony błąd.") : text;
}

}  // namespace

HRESULT CCoBilansOtwarcia::PrzeniesSaldoKonta(TextView account, TextView name, LONG side,
                                              TextView currency_given, base::Money amount, bool settlement,
                                              bool batches_wanted) {
  try {
    CString currency = currency_given.empty() ? CString(kPLN) : CString(currency_given);
    base::Money in_currency = amount;
    if (currency != kPLN && settlement) {
      currency = kPLN;
    } else if (currency != kPLN) {
      const _CommandPtr command = ado::NewCommand(GetConnection(), L"spKvo_StanKonta", adCmdStoredProc);
      command->AppendParameter(L"@idRoku", adInteger, adParamInput, 0, kontekst_.id_roku_poprzedniego);
      command->AppendParameter(L"@dataOd", adDBTimeStamp, adParamInput, 0,
                               kontekst_.poczatek_roku_poprzedniego.ToSerial());
      command->AppendParameter(L"@dataDo", adDBTimeStamp, adParamInput, 0,
                               kontekst_.koniec_roku_poprzedniego.ToSerial());
      command->AppendParameter(L"@konto", adVarChar, adParamInput, 50, account);
      command->AppendParameter(L"@waluta", adVarChar, adParamInput, 3, currency);
      const _RecordsetPtr balance = command->Execute();
      if (balance->IsEOF()) {
        currency = kPLN;
      } else if (const Variant on_side = balance->GetValue(side == kStronaWn ? L"SaldoWn" : L"SaldoMa");
                 on_side.vt() == VT_CY && on_side.ToMoney() != base::Money()) {
        in_currency = on_side.ToMoney();
      } else {
        currency = kPLN;
        DodajWierszRaportu(
            account, name, kPrzeniesioneZOstrzezeniem,
            L"Saldo konta w walucie występuje po innej stronie niż saldo konta w PLN. Saldo konta "
            L"w walucie nie zostało przeniesione.");
      }
      if (in_currency == base::Money()) {
        currency = kPLN;
        in_currency = amount;
      }
    }

    Variant position_id;
    const HRESULT written =
        ZapiszPozycje(account, side, amount, in_currency, currency, true, settlement, &position_id);
    if (FAILED(written)) {
      DodajWierszRaportu(account, name, kNieprzeniesione, DescriptionOf(written));
      return written;
    }
    if (currency == kPLN || side != kStronaWn || !batches_wanted) return written;

    const _RecordsetPtr inflows =
        Select(GetConnection(), L"SELECT * FROM dbo.fnKvo_NiewykorzystaneWplaty( %ld, '%ls' ) ORDER BY Lp",
               kontekst_.id_roku_poprzedniego, SqlOkStringW(account));
    const _RecordsetPtr batches = GetRecordset(kDostawy);
    LONG ordinal = 1;
    for (_Recordset& inflow : CRsRange(inflows)) {
      Variant batch_id;
      com::Check(AddRow(kDostawy, position_id, &batch_id));
      const bool from_a_batch = inflow.GetValue(L"BO") == Variant(true);
      const Variant source = inflow.GetValue(L"Id");
      batches->PutValue(L"bor_Dokument", inflow.GetValue(L"Dokument"));
      batches->PutValue(L"bor_Kwota", inflow.GetValue(L"Kwota"));
      batches->PutValue(L"bor_Kurs", inflow.GetValue(L"Kurs"));
      batches->PutValue(L"bor_LiczbaJednostek", inflow.GetValue(L"LiczbaJednostek"));
      batches->PutValue(L"bor_IdPozycjiZrodlowej", from_a_batch ? Variant::Null() : source);
      batches->PutValue(L"bor_IdPozycjiZrodlowejBO", from_a_batch ? source : Variant::Null());
      batches->PutValue(L"bor_LP", ordinal++);
      batches->Update();
    }
    return written;
  } catch (...) {
    // The engine leaves the account without its row of success; the report says why.
    const HRESULT hr = com::CaughtError();
    DodajWierszRaportu(account, name, kNieprzeniesione, DescriptionOf(hr));
    return hr;
  }
}
