// Carrying one account: the checks against the current chart, the settlement documents of a settlement
// account, the positions of its two sides, its save and its row of the report.

#include "module/openingbalance/transfer/transfer_run.h"

namespace {

constexpr TextView kPLN = L"PLN";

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

bool CPrzebiegPrzeniesienia::Carry(const KontoPoprzednie& account) {
  const Analiza& analysis = AnalysisOf(account.id);
  if (LeftOut(account, analysis)) return false;
  balance_.FireMessage(L"Przenoszenie bilansu zamknięcia konta " + account.nr + L"...");
  if (!IsTrue(account.bilansowe)) return false;
  const bool settlement = IsTrue(account.rozrachunkowe);
  if (account.saldo_wn == base::Money() && account.saldo_ma == base::Money() && !settlement) return false;
  const KontoBiezace* current = CurrentOf(account.nr);
  if (const CString why = Mismatch(account, current); !why.empty()) {
    Report(account, kNieprzeniesione, why);
    return false;
  }
  const CCoBilansOtwarcia::PozycjaBO* entry = balance_.ZnajdzWpisPozycji(account.nr);
  const CCoBilansOtwarcia::PozycjaBO entry_before =
      entry ? *entry : CCoBilansOtwarcia::PozycjaBO{.konto = account.nr};

  base::Money debit = account.saldo_wn;
  base::Money credit = account.saldo_ma;
  bool has_debit = debit != base::Money();
  bool has_credit = credit != base::Money();
  HRESULT result = S_OK;
  if (settlement && account.element.vt() == VT_I4) {
    // The companion gets the side of the settlements' value only for balances carried one-sided, and the
    // documents behind a disagreement of balances only when their rounding is to be corrected: it leaves
    // those where they are.
    Variant side = Variant::Null();
    if (context_.salda_jednostronne != 0) {
      const Variant& value = analysis.saldo_roz_wn;
      side = value.vt() == VT_CY && value.ToMoney() > base::Money() ? kStronaWn : kStronaMa;
    }
    _Recordset* left_where_they_are = context_.korekta_zaokraglen != 0 ? context_.przyczyny.get() : nullptr;
    debit = credit = {};
    result = balance_.rozrachunki().PrzeniesRozrachunki(
        context_.id_roku_poprzedniego, side, context_.koniec_roku_poprzedniego, account.nr,
        left_where_they_are, &debit, &credit, &has_debit, &has_credit);
  }

  std::vector<Pozycja> posted;
  bool postings_succeeded = true;
  bool clean = true;
  // After a failed call of the companion nothing is posted: its balances are none.
  if (SUCCEEDED(result)) {
    CString currency(kPLN);
    bool batches_wanted = false;
    if (!settlement && IsTrue(account.walutowe)) {
      if (!(current->walutowe == account.walutowe)) {
        Report(
            account, kPrzeniesioneZOstrzezeniem,
            L"W bieżącym roku obrotowym konto nie ma przypisanej waluty. Saldo konta w walucie nie zostało "
            L"przeniesione.");
        clean = false;
      } else if (account.waluta.vt() != VT_BSTR || !(current->waluta == account.waluta)) {
        Report(account, kPrzeniesioneZOstrzezeniem,
               L"W bieżącym roku obrotowym konto ma przypisaną inną walutę, niż w poprzednim roku. Saldo "
               L"konta w "
               L"walucie nie zostało przeniesione.");
        clean = false;
      } else {
        currency = account.waluta.text();
        if (IsTrue(account.wycena) && current->wycena == account.wycena) {
          batches_wanted = true;
        } else if (IsTrue(account.wycena)) {
          Report(account, kPrzeniesioneZOstrzezeniem,
                 L"W bieżącym roku obrotowym konto nie podlega wycenie. Rozbicie na dostawy nie będzie "
                 L"przeniesione.");
          clean = false;
        }
      }
    }
    for (const auto& [side, amount, wanted] :
         {std::tuple{kStronaWn, debit, has_debit}, std::tuple{kStronaMa, credit, has_credit}}) {
      if (!wanted) continue;
      if (balance_.PrzeniesSaldoKonta(account.nr, account.nazwa, side, currency, amount, settlement,
                                      batches_wanted) == S_OK) {
        posted.push_back({account.nr, side, amount});
      } else {
        postings_succeeded = false;
      }
    }
    result = LockIfRead();
    if (SUCCEEDED(result)) result = balance_.Update();
  }

  if (FAILED(result)) {
    Report(account, kNieprzeniesione, com::ErrorText(result));
    posted.clear();
  } else if (!settlement) {
    if (clean && postings_succeeded)
      Report(account, kPrzeniesionePoprawnie, L"Przeniesienie zakończone pomyślnie (brak nieprawidłowości).");
  } else if (result == S_OK && postings_succeeded) {
    if (!has_debit && !has_credit &&
        (account.saldo_wn != base::Money() || account.saldo_ma != base::Money())) {
      Report(account, kNieprzeniesione, L"Brak rozrachunków o niezerowej wartości bilansowej.");
    } else {
      const bool agrees = Magnitude(account.saldo_wn - account.saldo_ma) == Magnitude(debit - credit);
      if (analysis.ri1 == 0 && !agrees) {
        Report(account, kPrzeniesioneZBledem,
               L"Saldo wynikające z wartości bilansowej rozrachunków różni się od salda wynikającego z "
               L"zapisów na "
               L"kontach. Nieprawidłowo powiązane rozrachunki.");
      } else if (analysis.ri1 == 0) {
        Report(account, kPrzeniesioneZOstrzezeniem,
               L"Nieprawidłowo powiązane rozrachunki (niewłaściwy typ rozrachunku).");
      } else if (!agrees) {
        Report(account, kPrzeniesioneZBledem,
               L"Saldo wynikające z wartości bilansowej rozrachunków różni się od salda wynikającego z "
               L"zapisów na "
               L"kontach.");
      } else {
        Report(account, kPrzeniesionePoprawnie,
               L"Przeniesienie zakończone pomyślnie (brak nieprawidłowości).");
      }
    }
  }
  Settle(entry_before, SUCCEEDED(result));
  com::Check(balance_.rozrachunki().PoPrzeniesieniuKonta());
  saved_.insert(saved_.end(), posted.begin(), posted.end());
  return !posted.empty();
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
