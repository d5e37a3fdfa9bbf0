// Carrying one account: the checks against the current chart, the settlement documents of a settlement
// account, the positions of its two sides, its save and its row of the report.

#include "module/openingbalance/transfer/transfer_run.h"
#include "platform/tessaran/sql.h"

namespace {

constexpr TextView kSuccess = L"Przeniesienie zakończone pomyślnie (brak nieprawidłowości).";
constexpr TextView kBalancesDisagree =
    L"Saldo wynikające z wartości bilansowej rozrachunków różni się od salda wynikającego z zapisów na "
    L"kontach.";
constexpr TextView kNoCurrencyNow =
    L"W bieżącym roku obrotowym konto nie ma przypisanej waluty. Saldo konta w walucie nie zostało "
    L"przeniesione.";
constexpr TextView kOtherCurrencyNow =
    L"W bieżącym roku obrotowym konto ma przypisaną inną walutę, niż w poprzednim roku. Saldo konta w "
    L"walucie nie zostało przeniesione.";
constexpr TextView kNotValuedNow =
    L"W bieżącym roku obrotowym konto nie podlega wycenie. Rozbicie na dostawy nie będzie przeniesione.";

bool IsTrue(const Variant& flag) { return flag.vt() == VT_BOOL && flag.ToBool(); }

base::Money Magnitude(base::Money amount) { return amount < base::Money() ? -amount : amount; }

}  // namespace

bool CPrzebiegPrzeniesienia::LeftOut(const KontoPoprzednie& account, const Analiza& analysis) {
  const bool linked_wrongly = analysis.ri1 == 0;
  const bool disagrees = analysis.ri2 == 0;
  TextView why;
  switch (context_.kontynuacja) {
    case CPrzenoszenieBOKontekst::kPominZleRozliczone:
      if (linked_wrongly) why = L"Zrezygnowano z przeniesienia (nieprawidłowo powiązane rozrachunki)";
      break;
    case CPrzenoszenieBOKontekst::kPominNiezgodneSalda:
      if (disagrees) why = L"Zrezygnowano z przeniesienia (niezgodność sald)";
      break;
    case CPrzenoszenieBOKontekst::kPominNieprawidlowe:
      if (linked_wrongly && disagrees) {
        why = L"Zrezygnowano z przeniesienia (niezgodność sald oraz nieprawidłowo powiązane rozrachunki)";
      } else if (linked_wrongly) {
        why = L"Zrezygnowano z przeniesienia (nieprawidłowo powiązane rozrachunki)";
      } else if (disagrees) {
        why = L"Zrezygnowano z przeniesienia (niezgodność sald)";
      }
      break;
    default:
      break;
  }
  if (why.empty()) return false;
  Report(account, kNieprzeniesione, why);
  return true;
}

CString CPrzebiegPrzeniesienia::Mismatch(const KontoPoprzednie& account, const KontoBiezace* current) const {
  if (!current || !IsTrue(current->bilansowe))
    return L"Brak konta w bieżącym planie kont lub nie jest ono bilansowe.";
  if (!(current->rozrachunkowe == account.rozrachunkowe))
    return L"Istnieje niezgodność w charakterze rozrachunkowym konta w roku poprzednim i bieżącym.";
  if (!IsTrue(current->jest_lisciem)) return L"W bieżącym roku konto posiada kolejne poziomy analityki.";
  // Tied to a registry's element in one year and not in the other.
  if (IsTrue(account.rozrachunkowe) && current->element.vt() != account.element.vt())
    return L"Konto powiązane jest z inną kartoteką w roku poprzednim i bieżącym.";
  return {};
}

void CPrzebiegPrzeniesienia::Carry(const KontoPoprzednie& account) {
  const Analiza& analysis = AnalysisOf(account.id);
  if (LeftOut(account, analysis)) return;
  balance_.FireMessage(L"Przenoszenie bilansu zamknięcia konta " + account.nr + L"...");
  if (!IsTrue(account.bilansowe)) return;
  const bool settlement = IsTrue(account.rozrachunkowe);
  if (account.saldo_wn == base::Money() && account.saldo_ma == base::Money() && !settlement) return;
  const KontoBiezace* current = CurrentOf(account.nr);
  if (const CString why = Mismatch(account, current); !why.empty()) {
    Report(account, kNieprzeniesione, why);
    return;
  }
  const ado::RowId report_from = balance_.raport()->GetRows().size();
  const CCoBilansOtwarcia::PozycjaBO* entry = balance_.ZnajdzWpisPozycji(account.nr);
  const CCoBilansOtwarcia::PozycjaBO entry_before =
      entry ? *entry : CCoBilansOtwarcia::PozycjaBO{.konto = account.nr};

  Salda balances{account.saldo_wn, account.saldo_ma, account.saldo_wn != base::Money(),
                 account.saldo_ma != base::Money()};
  HRESULT result = S_OK;
  if (settlement && account.element.vt() == VT_I4) result = CarrySettlements(account, analysis, balances);

  std::vector<Pozycja> posted;
  bool posted_all = true;
  bool clean = true;
  std::optional<Variant> new_entry;
  bool reload = false;
  // After a failed call of the companion nothing is posted: its balances are none.
  if (SUCCEEDED(result)) {
    const Waluta currency = settlement ? Waluta{} : CurrencyOf(account, *current);
    clean = currency.clean;
    for (const auto& [side, amount, wanted] : {std::tuple{kStronaWn, balances.wn, balances.ma_wn},
                                               std::tuple{kStronaMa, balances.ma, balances.ma_ma}}) {
      if (!wanted) continue;
      if (balance_.PrzeniesSaldoKonta(account.nr, account.nazwa, side, currency.symbol, amount, settlement,
                                      currency.batches_wanted) == S_OK) {
        posted.push_back({account.nr, side, amount});
      } else {
        posted_all = false;
      }
    }
    // An account goes in whole or not at all: a side that could not be posted keeps the other out too.
    if (posted_all) {
      new_entry = Log(posted);
      ObjectState state = ObjectState::kNone;
      com::Check(balance_.GetItemState(&state));
      result = LockIfRead();
      if (SUCCEEDED(result)) {
        // The account's rows go to the database together, and their answers with its commit.
        const std::shared_ptr<void> own = HoldOwnOperation(balance_.GetConnection());
        result = balance_.Update();
      }
      if (FAILED(result) && !posted.empty() && Landed(account)) {
        result = S_OK;
        // Its key is the database's, which the balance no longer knows.
        new_entry.reset();
        // The header went in with it, while the balance still takes itself for new.
        reload = state == ObjectState::kNew;
      }
    }
  }

  const bool saved = SUCCEEDED(result) && posted_all;
  if (FAILED(result)) {
    Report(account, kNieprzeniesione, com::ErrorText(result));
  } else if (!posted_all) {
    // The posting has its row already.
  } else if (!settlement) {
    if (clean) Report(account, kPrzeniesionePoprawnie, kSuccess);
  } else if (result == S_OK) {
    ReportSettlements(account, analysis, balances);
  }
  if (!saved) {
    failed_ = true;
    WithdrawCarried(report_from);
  }
  if (saved && new_entry) change_ = KeyOfEntry(*new_entry);
  Settle(entry_before, saved);
  com::Check(balance_.rozrachunki().PoPrzeniesieniuKonta());
  if (reload) Reload();
}

void CPrzebiegPrzeniesienia::WithdrawCarried(ado::RowId report_from) {
  const _RecordsetPtr report = balance_.raport();
  if (report->GetEditMode() != adEditNone) report->CancelUpdate();
  ado::RowStore& rows = report->GetRows();
  const LONG state = rows.ColumnIndex(L"Stan");
  for (ado::RowId row = report_from; row < rows.size(); ++row) {
    if (rows.Exists(row) && rows.Value(row, state).LongOr(kNieprzeniesione) != kNieprzeniesione)
      rows.Delete(row);
  }
}

void CPrzebiegPrzeniesienia::Reload() {
  com::Check(balance_.Fetch(balance_.factory(), Variant(context_.id_roku_biezacego)));
  for (auto& [part, first] : added_from_) first = balance_.GetRecordset(part)->GetRows().size();
}

std::optional<Variant> CPrzebiegPrzeniesienia::Log(const std::vector<Pozycja>& posted) {
  if (posted.empty()) return std::nullopt;
  std::optional<Variant> new_entry;
  Variant change = change_.value_or(Variant());
  if (!change_) {
    change = balance_.ZapiszZmiane(kPrzeniesienieBO, balance_.BiezacyUzytkownikICzas());
    new_entry = balance_.GetRecordset(CCoBilansOtwarcia::kZmiany)->GetBookmark();
  }
  for (const Pozycja& position : posted) {
    balance_.ZapiszSzczegolZmiany(change, kDodaniePozycji, position.konto, {}, position.kwota,
                                  position.strona);
  }
  return new_entry;
}

Variant CPrzebiegPrzeniesienia::KeyOfEntry(const Variant& bookmark) {
  const _RecordsetPtr entries = balance_.GetRecordset(CCoBilansOtwarcia::kZmiany);
  entries->PutBookmark(bookmark);
  return entries->GetValue(L"boz_Id");
}

// A save whose commit went through while its answer was lost, as when the connection broke at the
// commit, has left the account's positions in the database. Only this run writes the positions of an
// account that it posts, and only as new ones. The statement that finds a dropped connection fails, and
// the next one connects again, so the question is asked twice before the account counts as not saved.
bool CPrzebiegPrzeniesienia::Landed(const KontoPoprzednie& account) {
  const com::ErrorInfoKeeper keeper;
  for (int attempt = 0; attempt < 2; ++attempt) {
    Variant count;
    const HRESULT asked = com::Guarded([&] {
      count = SelectValue(balance_.GetConnection(),
                          L"SELECT COUNT(*) FROM dkr_Pozycja WHERE dko_IdRoku = %ld AND dko_Status = %ld AND "
                          L"dko_Konto = '%ls'",
                          context_.id_roku_biezacego, kStatusPozycjiBO, SqlOkStringW(account.nr));
    });
    if (SUCCEEDED(asked)) return count.LongOr(0) > 0;
  }
  return false;
}

HRESULT CPrzebiegPrzeniesienia::CarrySettlements(const KontoPoprzednie& account, const Analiza& analysis,
                                                 Salda& balances) {
  // The companion gets the side of the settlements' value only for balances carried one-sided, and the
  // documents behind a disagreement of balances only when their rounding is to be corrected: it leaves
  // those where they are.
  Variant side = Variant::Null();
  if (context_.salda_jednostronne != 0) {
    const Variant& value = analysis.saldo_roz_wn;
    side = value.vt() == VT_CY && value.ToMoney() > base::Money() ? kStronaWn : kStronaMa;
  }
  _Recordset* left_where_they_are = context_.korekta_zaokraglen != 0 ? context_.przyczyny.get() : nullptr;
  balances.wn = balances.ma = {};
  return balance_.rozrachunki().PrzeniesRozrachunki(
      context_.id_roku_poprzedniego, side, context_.koniec_roku_poprzedniego, account.nr, left_where_they_are,
      &balances.wn, &balances.ma, &balances.ma_wn, &balances.ma_ma);
}

CPrzebiegPrzeniesienia::Waluta CPrzebiegPrzeniesienia::CurrencyOf(const KontoPoprzednie& account,
                                                                  const KontoBiezace& current) {
  if (!IsTrue(account.walutowe)) return {};
  if (!(current.walutowe == account.walutowe)) {
    Report(account, kPrzeniesioneZOstrzezeniem, kNoCurrencyNow);
    return {.clean = false};
  }
  if (account.waluta.vt() != VT_BSTR || !(current.waluta == account.waluta)) {
    Report(account, kPrzeniesioneZOstrzezeniem, kOtherCurrencyNow);
    return {.clean = false};
  }
  if (!IsTrue(account.wycena)) return {.symbol = account.waluta.text()};
  if (current.wycena == account.wycena) return {.symbol = account.waluta.text(), .batches_wanted = true};
  Report(account, kPrzeniesioneZOstrzezeniem, kNotValuedNow);
  return {.symbol = account.waluta.text(), .clean = false};
}

void CPrzebiegPrzeniesienia::ReportSettlements(const KontoPoprzednie& account, const Analiza& analysis,
                                               const Salda& balances) {
  if (!balances.ma_wn && !balances.ma_ma &&
      (account.saldo_wn != base::Money() || account.saldo_ma != base::Money())) {
    Report(account, kNieprzeniesione, L"Brak rozrachunków o niezerowej wartości bilansowej.");
    return;
  }
  const bool agrees = Magnitude(account.saldo_wn - account.saldo_ma) == Magnitude(balances.wn - balances.ma);
  if (analysis.ri1 == 0 && !agrees) {
    Report(account, kPrzeniesioneZBledem,
           CString(kBalancesDisagree) + L" Nieprawidłowo powiązane rozrachunki.");
  } else if (analysis.ri1 == 0) {
    Report(account, kPrzeniesioneZOstrzezeniem,
           L"Nieprawidłowo powiązane rozrachunki (niewłaściwy typ rozrachunku).");
  } else if (!agrees) {
    Report(account, kPrzeniesioneZBledem, kBalancesDisagree);
  } else {
    Report(account, kPrzeniesionePoprawnie, kSuccess);
  }
}

void CPrzebiegPrzeniesienia::Settle(const CCoBilansOtwarcia::PozycjaBO& entry_before, bool saved) {
  for (auto& [part, first] : added_from_) {
    const _RecordsetPtr rs = balance_.GetRecordset(part);
    if (rs->GetEditMode() != adEditNone) rs->CancelUpdate();
    ado::RowStore& rows = rs->GetRows();
    for (ado::RowId row = first; row < rows.size(); ++row) {
      if (!rows.Exists(row)) continue;
      if (saved) {
        rows.RemoveLoaded(row);
      } else {
        rows.Delete(row);
      }
    }
    first = rows.size();
  }
  if (CCoBilansOtwarcia::PozycjaBO* entry = balance_.ZnajdzWpisPozycji(entry_before.konto)) {
    entry->wn = entry_before.wn;
    entry->ma = entry_before.ma;
  }
}
