#pragma once

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "module/openingbalance/object/bilans_otwarcia.h"
#include "platform/ado/row_store.h"

// One run of the transfer engine over the accounts that the context offers, in their order. Each account
// that is carried is saved in a transaction of its own, so that a run broken off keeps every account
// either carried with its positions, batches and settlement documents, or untouched; an account that could
// not be saved leaves nothing for a later save. Once an account is settled, the rows that it was given
// leave the balance's parts: the saved ones are the database's, and a balance that kept ten thousand
// accounts' rows would copy them at every save. So after a run the balance holds what it had loaded, and
// is fetched again before its editor opens. Members raise their failures.
class CPrzebiegPrzeniesienia {
 public:
  explicit CPrzebiegPrzeniesienia(CCoBilansOtwarcia& balance);

  // PrzeniesBilansZamkniecia.
  HRESULT Run();

 private:
  // A row of the accounts to carry: the account as it was in the previous year.
  struct KontoPoprzednie {
    LONG id;
    CString nr;
    CString nazwa;
    base::Money saldo_wn;
    base::Money saldo_ma;
    Variant bilansowe;
    Variant rozrachunkowe;
    Variant element;
    Variant walutowe;
    Variant waluta;
    Variant wycena;
  };
  // What the settlement analysis says of an account. One without a row of its own counts as sound.
  struct Analiza {
    LONG ri1 = 1;
    LONG ri2 = 1;
    Variant saldo_roz_wn = base::Money();
  };
  // The balances to post and whether there is one, side by side.
  struct Salda {
    base::Money wn;
    base::Money ma;
    bool ma_wn;
    bool ma_ma;
  };
  // The currency of the positions; not clean when the account's currency could not be carried as it was.
  struct Waluta {
    CString symbol = L"PLN";
    bool batches_wanted = false;
    bool clean = true;
  };
  // A position that the run posted, for the change log.
  struct Pozycja {
    CString konto;
    LONG strona;
    base::Money kwota;
  };
  // The account's row of the current chart.
  struct KontoBiezace {
    Variant bilansowe;
    Variant rozrachunkowe;
    Variant element;
    Variant jest_lisciem;
    Variant walutowe;
    Variant waluta;
    Variant wycena;
  };

  // engine.cpp
  bool ReadChart();
  void ReadAnalysis();
  KontoPoprzednie ReadAccount(_Recordset& row) const;
  // Null when the current chart lacks the account.
  const KontoBiezace* CurrentOf(TextView number) const;
  const Analiza& AnalysisOf(LONG account_id) const;
  void Report(const KontoPoprzednie& account, StanPrzeniesieniaBO state, TextView text);
  // Locks the balance when it was saved unlocked; answers the result of the lock.
  HRESULT LockIfRead();

  // account_transfer.cpp
  void Carry(const KontoPoprzednie& account);
  // Writes the details of the posted positions under the run's entry of the change log, and the entry
  // itself while no save has stored it; answers the bookmark of an entry written now.
  std::optional<Variant> Log(const std::vector<Pozycja>& posted);
  Variant KeyOfEntry(const Variant& bookmark);
  // Whether the account's positions are in the database after all, where its save failed.
  bool Landed(const KontoPoprzednie& account);
  // Takes back the rows from `report_from` on that say the account was carried, with a warning or an error:
  // it was not.
  void WithdrawCarried(ado::RowId report_from);
  // Fetches the balance again, as the database now holds it.
  void Reload();
  // The companion's balances of a settlement account of a registry's element; answers its result.
  HRESULT CarrySettlements(const KontoPoprzednie& account, const Analiza& analysis, Salda& balances);
  // Reports where the currency cannot be carried as it was.
  Waluta CurrencyOf(const KontoPoprzednie& account, const KontoBiezace& current);
  // How the documents' balance compares with the postings'.
  void ReportSettlements(const KontoPoprzednie& account, const Analiza& analysis, const Salda& balances);
  // The skip rule; answers whether the account is left out.
  bool LeftOut(const KontoPoprzednie& account, const Analiza& analysis);
  // Why the account cannot be carried into the current chart; empty when it can.
  CString Mismatch(const KontoPoprzednie& account, const KontoBiezace* current) const;
  // Takes the rows that the account was given out of the balance's parts, dropping them unless `saved`,
  // and puts the rows that its entry of the position snapshot names back as they were before.
  void Settle(const CCoBilansOtwarcia::PozycjaBO& entry_before, bool saved);

  CCoBilansOtwarcia& balance_;
  CPrzenoszenieBOKontekst& context_;
  // By the number in capitals, as numbers compare.
  std::unordered_map<CString, KontoBiezace> chart_;
  std::unordered_map<LONG, Analiza> analysis_;
  std::unordered_set<LONG> chosen_;
  // The first row of each part that the account being carried may have added.
  std::vector<std::pair<LONG, ado::RowId>> added_from_;
  // The key of the run's entry of the change log, once saved: each account that is saved after the first
  // adds its details to it, so that the log holds what a run broken off carried.
  std::optional<Variant> change_;
  // An account's lock, save, companion call or posting failed.
  bool failed_ = false;
};
