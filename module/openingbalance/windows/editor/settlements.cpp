// Settlement accounts, whose amounts are the sums of their documents, and the clearing of accounts' entries.

#include "module/api/openingbalance/settlement_windows.h"
#include "module/openingbalance/windows/editor/bo_edit_grid.h"
#include "platform/ui/waiting/wait_cursor.h"

namespace {

// The kind of object that the settlement windows take, from the registry's source kind.
std::optional<LONG> SettlementKind(LONG source_kind) {
  switch (source_kind) {
    case 1:
    case 2:
      return 1;
    case 3:
      return 2;
    case 4:
      return 4;
    case 5:
    case 6:
    case 9:
      return 3;
    default:
      return std::nullopt;
  }
}

// What clearing an account's documents may answer and still go on with the account.
bool IsTolerated(HRESULT hr) {
  return SUCCEEDED(hr) || hr == kErrBORozrachunkiRozliczone || hr == kErrBORozrachunekWNastepnymRoku ||
         hr == kErrBOBrakRozrachunkow;
}

}  // namespace

HRESULT CBOEditGrid::WywolajRozrachunki(int row, LONG column_id, Variant* value, bool clearing) {
  if (read_only_ && clearing) return S_FALSE;
  return com::Guarded([&] {
    const Variant account(Numer(row));
    const Variant key = Wartosc(row, L"ko_Id");
    const _CommandPtr command =
        ado::NewCommand(balance_.GetConnection(), L"spKvo_ZnacznikiKontaRozrachunkowego", adCmdStoredProc);
    command->AppendParameter(L"@Konto", adVarChar, adParamInput, 50, account);
    command->AppendParameter(L"@IdRoku", adInteger, adParamInput, 0, year_id_);
    const _ParameterPtr is_settlement =
        command->AppendParameter(L"@KontoRozrachunkowe", adBoolean, adParamOutput);
    const _ParameterPtr type = command->AppendParameter(L"@TypObiektuKart", adInteger, adParamOutput);
    const _ParameterPtr object = command->AppendParameter(L"@IdObiektuKart", adInteger, adParamOutput);
    command->ExecuteNoRecords();
    if (!is_settlement->GetValue().BoolOr(false) || type->GetValue().vt() != VT_I4 ||
        object->GetValue().vt() != VT_I4 || object->GetValue().ToLong() <= 0) {
      return kErrBOKontoNieRozrachunkowe;
    }
    const std::optional<LONG> kind = SettlementKind(type->GetValue().ToLong());
    if (!kind) return kErrBORodzajObiektuNieobslugiwany;
    const LONG side = column_id == kKolumnaKwotaWn ? kStronaWn : kStronaMa;
    const auto windows = com::Demand<IRozrachunkiKontaBO>(&balance_.rozrachunki());
    // An amount handed in is what the user typed, offered for the first document.
    Variant out = value && !clearing ? *value : Variant();
    HRESULT hr = S_OK;
    if (read_only_) {
      hr = windows->PokazRozrachunkiKonta(account, key, Variant(*kind), object->GetValue(), side);
    } else if (clearing) {
      hr = windows->UsunRozrachunkiKonta(account, key, Variant(*kind), object->GetValue(), side,
                                         type->GetValue(), &out);
    } else {
      hr = windows->EdytujRozrachunkiKonta(account, key, Variant(*kind), object->GetValue(), side,
                                           type->GetValue(), &out);
    }
    if (FAILED(hr)) return hr;
    // Clearing changed the balance whatever it answers; an edit only when it gives a new sum.
    if (out.vt() == VT_CY || (clearing && hr == S_OK)) ZglosZmiane();
    if (value) *value = out;
    return S_OK;
  });
}

bool CBOEditGrid::PokazRozrachunki(int row, LONG column_id, Variant* value) {
  const HRESULT hr = WywolajRozrachunki(row, column_id, value, false);
  if (FAILED(hr)) ShowError(hr);
  return SUCCEEDED(hr);
}

void CBOEditGrid::PokazRozrachunkiBiezacej() {
  const LONG column = BiezacaKolumna();
  if ((column != kKolumnaKwotaWn && column != kKolumnaKwotaMa) || current_.row >= PodajWierszDopisywania())
    return;
  Variant amount;
  // What is being typed is offered to the documents rather than asked about, and stays in sight meanwhile.
  const bool typed = pending_ && JestKontemRozrachunkowym(current_.row);
  if (typed) {
    const std::optional<base::Money> typed_amount = KwotaZTekstu(*pending_);
    if (!typed_amount) return;
    amount = *typed_amount;
  } else if (!TransferCurrentCell()) {
    return;
  }
  const bool shown = PokazRozrachunki(current_.row, column, &amount);
  if (typed) AnulujNowyWiersz();
  if (shown) WstawKwote(amount);
}

HRESULT CBOEditGrid::UsunZapisyKonta(int row) {
  if (row < 0 || row >= PodajWierszDopisywania()) return S_FALSE;
  HRESULT result = S_OK;
  if (JestKontemRozrachunkowym(row)) {
    for (const LONG column : {kKolumnaKwotaWn, kKolumnaKwotaMa}) {
      const HRESULT hr = WywolajRozrachunki(row, column, nullptr, true);
      if (!IsTolerated(hr)) return hr;
      if (result == S_OK) result = hr;
    }
  }
  const CString account = Numer(row);
  const bool settlement = JestKontemRozrachunkowym(row);
  for (const LONG side : {kStronaWn, kStronaMa}) {
    if (const HRESULT hr = balance_.UstawKwotyPozycji(account, side, {}, {}, L"PLN", settlement); FAILED(hr))
      return hr;
  }
  ZglosZmiane();
  ZapiszKwoteWiersza(row, kStronaWn, {});
  ZapiszKwoteWiersza(row, kStronaMa, {});
  UstawWalute(row, false);
  Pokaz();
  return result;
}

HRESULT CBOEditGrid::UsunWszystkieZapisy() {
  const CWaitCursor wait;
  pending_.reset();
  HRESULT result = S_OK;
  for (int row = 0; row < PodajWierszDopisywania(); ++row) {
    const HRESULT hr = UsunZapisyKonta(row);
    if (!IsTolerated(hr)) return hr;
    if (result == S_OK && hr != S_FALSE) result = hr;
  }
  UstawRozniceBilansowa();
  Pokaz();
  return result;
}

// Delete takes away the row of an account without amounts, and on an amount begins to type it anew.
void CBOEditGrid::OnDelete() {
  const int row = current_.row;
  if (row >= PodajWierszDopisywania()) return;
  const LONG column = BiezacaKolumna();
  if (column == kKolumnaKonto) {
    if (read_only_ || pending_) return;
    const base::Money zero;
    if (Wartosc(row, L"dko_KwotaWn") != Variant(zero) || Wartosc(row, L"dko_KwotaMa") != Variant(zero))
      return;
    MoveTo(row);
    accounts_->Delete();
    current_.row = std::min(row, static_cast<int>(PodajWierszDopisywania()));
    PokazWszystko();
  } else if ((column == kKolumnaKwotaWn || column == kKolumnaKwotaMa) && !pending_ &&
             OnStartEditing(row, column)) {
    pending_ = CString();
    Pokaz();
  }
}
