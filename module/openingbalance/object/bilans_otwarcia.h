#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "module/api/openingbalance/components.h"
#include "module/api/openingbalance/historia.h"
#include "module/api/openingbalance/transfer.h"
#include "module/host/object/flg_object.h"
#include "module/openingbalance/object/position_index.h"
#include "module/openingbalance/transfer/transfer_context.h"
#include "platform/com/connection_point.h"

// The opening balance of one fiscal year, created and fetched by the year's id. Its parts:
//   0 the header (dkr_BilansOtwarcia), whose key is the year's id
//   1 the positions (the year's dkr_Pozycja rows of dko_Status 5), one for each account and side
//   2 the batches of currency positions (dkr_BilansOtwarciaDostawy)
//   3 the change log (dkr_BilansOtwarciaZmiana), 4 its details (dkr_BilansOtwarciaZmianaSzczegoly)
// The settlement documents of its positions are kept by the companion component IRozrachunkiBO, which
// saves them inside the object's own save; without the companion the object cannot be created.
//
// What the object does depends on its mode, which the running operation sets: entering, approving,
// correcting or carrying the previous year's balance over. The edit-dialog hook of the base runs the
// editor, approves or carries over by the mode, and a validation before every save checks by it.
//
// Members that answer no HRESULT raise their failures.
class CCoBilansOtwarcia
    : public com::Extends<CComFlgObject, IBilansOtwarcia, IPrzenoszenieBO, IConnectionPointContainer>,
      public BO::IHistBO {
  using Base = com::Extends<CComFlgObject, IBilansOtwarcia, IPrzenoszenieBO, IConnectionPointContainer>;

 public:
  static constexpr LONG kNaglowek = 0;
  static constexpr LONG kPozycje = 1;
  static constexpr LONG kDostawy = 2;
  static constexpr LONG kZmiany = 3;
  static constexpr LONG kSzczegolyZmian = 4;
  // A year id that the object has not yet found out.
  static constexpr LONG kRokNieznany = -1;
  // ZnajdzPozycje's batches of every position.
  static constexpr LONG kWszystkiePozycje = static_cast<LONG>(0x80000000);

  enum class Tryb : LONG {
    kBrak = 0,
    kWprowadzanie = 1,
    kZatwierdzanie = 2,
    kKorekta = 3,
    kPrzenoszenie = 4
  };

  // An account's positions in part 1: the bookmarks of its debit and its credit row, Null for none. The id
  // names the entry for as long as the object keeps it, also across a reload.
  struct PozycjaBO {
    LONG id = 0;
    CString konto;
    Variant wn = Variant::Null();
    Variant ma = Variant::Null();
  };

  CCoBilansOtwarcia();

  // The year; kRokNieznany until the object has found it out.
  LONG year_id() const { return year_id_; }
  base::DateTime year_start() const { return year_start_; }
  Tryb tryb() const { return tryb_; }
  void set_tryb(Tryb tryb) { tryb_ = tryb; }
  CPrzenoszenieBOKontekst& kontekst() { return kontekst_; }
  // Raises E_POINTER without one.
  IRozrachunkiBO& rozrachunki() const;
  const std::vector<PozycjaBO>& pozycje() const { return pozycje_; }
  // Null before the transfer has made it.
  const _RecordsetPtr& raport() const { return raport_; }
  // Whether the editor that the edit-dialog hook runs is only shown.
  bool tylko_do_odczytu() const { return tylko_do_odczytu_; }

  // bilans_otwarcia.cpp. The year is the data factory's current one.
  void OdswiezRok();
  void OdswiezRokGdyNieznany();
  struct RokObrotowy {
    LONG id;
    base::DateTime od;
    base::DateTime do_;
    CString symbol;
  };
  // As the host's fiscal-year object gives it.
  RokObrotowy Rok(LONG year_id);
  // The latest year that ends before this one begins; kErrBrakPoprzedniegoRoku when there is none.
  RokObrotowy PoprzedniRok();
  // The balance of the data factory's current year, fetched, and saved first with a creation's log row
  // when the year has none.
  HRESULT OtworzLubUtworz(IFlgDataFactory* factory);
  struct Autor {
    LONG uzytkownik;
    Variant data;
  };
  Autor BiezacyUzytkownikICzas();

  // change_log.cpp (one change-log row, with its key, and its details)
  Variant ZapiszZmiane(TypZmianyBO type, const Autor& author);
  void ZapiszSzczegolZmiany(const Variant& change, TypSzczegoluZmianyBO type, TextView account,
                            base::Money before, base::Money after, LONG side);
  void OznaczZatwierdzony(const Autor& author);
  void OznaczSkorygowany(const Autor& author);
  // One detail of an added position for each row of part 1.
  void ZapiszPozycjePrzeniesienia(const Variant& change);

  // positions.cpp
  void DodajWierszPozycji(TextView account);
  void OdbudujPozycje();
  void UstawZakladkePozycji(TextView account, LONG side, const Variant& bookmark);
  PozycjaBO* ZnajdzWpisPozycji(TextView account);
  // Null for an entry that is gone.
  PozycjaBO* ZnajdzWpisPozycji(LONG id);
  // Forgets the entry; its rows are the caller's.
  void UsunWpisPozycji(LONG id);
  bool IstniejeWpisPozycji(TextView account) { return ZnajdzWpisPozycji(account) != nullptr; }
  HRESULT DodajKontoDoPozycji(const Variant& account);
  struct Sumy {
    base::Money wn;
    base::Money ma;
  };
  Sumy PodajSumy();
  // Whether the batches of the position, or of all with kWszystkiePozycje, add up to nothing or `expected`.
  static bool SprawdzSumeDostaw(_Recordset* batches, std::optional<base::Money> expected, LONG position_id);
  // The year's positions with their settlement documents, as the database holds them, disconnected.
  _RecordsetPtr ZapytanieRozrachunkow(const Variant& key);
  void DodajWierszRaportu(TextView account, TextView name, StanPrzeniesieniaBO state, TextView description);

  // account_totals.cpp
  HRESULT PodajSaldaKont(_RecordsetPtr* totals);
  HRESULT UtworzRaportPrzeniesienia();
  HRESULT ZnajdzPozycje(_Recordset* positions, TextView account, LONG side, LONG* position_id);
  HRESULT ZnajdzDostawe(_Recordset* batches, LONG batch_id);
  HRESULT MaRozniceKursowe(TextView account);
  HRESULT UsunDostawyPozycji(const Variant& position_id, const Variant& account);

  // position_amounts.cpp
  HRESULT ZapiszPozycje(TextView account, LONG side, base::Money amount, base::Money currency_amount,
                        TextView currency, bool must_be_new, bool settlement, Variant* position_id);
  HRESULT ZapiszKwotyPozycji(TextView account, LONG side, base::Money amount, base::Money currency_amount,
                             TextView currency, bool must_be_new, bool settlement);
  HRESULT UstawKwotyPozycji(TextView account, LONG side, base::Money amount, base::Money currency_amount,
                            TextView currency, bool settlement);
  HRESULT DodajPozycjeWalutowa(TextView account, LONG side, base::Money amount, base::Money currency_amount,
                               TextView currency, LONG* position_id);
  HRESULT PodajPozycje(TextView account, LONG side, base::Money* amount, base::Money* currency_amount,
                       CString* currency, LONG* position_id);

  // entering.cpp
  bool CzyRokZamkniety();

  // correction.cpp
  HRESULT SprawdzMozliwoscZmian(IUnknown* instance);

  // approval.cpp
  HRESULT SprawdzKonta();
  HRESULT SprawdzDostawy();

  // transfer/
  HRESULT PrzeniesBilansZamkniecia();
  // What the wizard's progress page starts: the transfer as an edit of the object in its own mode.
  HRESULT Przenies();
  // An empty report.
  void WyczyscRaportPrzeniesienia();
  // One side of an account's closing balance as a position, with its unused currency inflows as batches
  // when they are wanted; a failure has its report row.
  HRESULT PrzeniesSaldoKonta(TextView account, TextView name, LONG side, TextView currency,
                             base::Money amount, bool settlement, bool batches_wanted);

  // events.cpp
  void FireMessage(TextView text);
  void FirePercent(LONG percent);
  void FireStartProgress();
  void FireFinishProgress();
  void FireStart(TextView text);
  void FireFinish(TextView text);

  // IBilansOtwarcia
  HRESULT UstawIdRoku(LONG year_id, IUnknown* instance) override;
  HRESULT Wprowadz(IUnknown* window, IUnknown* instance) override;
  HRESULT Zatwierdz(IUnknown* window, IUnknown* instance, LONG ask) override;
  HRESULT Koryguj(IUnknown* window, IUnknown* instance) override;
  HRESULT Importuj(IUnknown* instance) override;
  HRESULT DodajPozycje(TextView account, LONG side, base::Money amount, base::Money currency_amount,
                       TextView currency) override;
  HRESULT Historia(IUnknown* parent) override;
  HRESULT GenerujDaneKorektyWHistorii(IDispatch* before, IDispatch* after) override;

  // IPrzenoszenieBO
  HRESULT PrzeniesWszystkieKonta(IUnknown* instance) override;
  HRESULT PodajRaportPrzeniesienia(_RecordsetPtr* report) override;

  // BO::IHistBO
  _RecordsetPtr PodajHistorie() override;
  _RecordsetPtr PodajSzczegolyZmiany(const Variant& change_id) override;
  Roznica PorownajZapisy(const BO::IZapisInfo& first, const BO::IZapisInfo& second) override;
  bool IstniejePozycja(const BO::IZapisInfo& entry, _Recordset* rs) override;
  void PominZapisyPozycji(_Recordset* rs, const BO::IZapisInfo& entry) override;
  void UsunZapisyPozycji(_Recordset* rs, const BO::IZapisInfo& entry) override;

  // IFlgItem. A save from the editor of a correction is the correction: the positions, the marks and the
  // entry of the history go in one transaction, or the caller's.
  HRESULT Update() override;

  // IFlgDataCallback
  HRESULT BeforeUpdate() override;
  HRESULT AfterUpdate() override;

  // ISupportErrorInfo
  HRESULT InterfaceSupportsErrorInfo(const IID& iid) override;

  // IStateChangeObservable and IConnectionPointContainer, whose one connection point is for
  // IPrzenoszenieBOEvents.
  using CComFlgObject::Advise;
  using CComFlgObject::Unadvise;
  HRESULT Advise(const IID& events, IUnknown* sink, ULONG* cookie) override;
  HRESULT Unadvise(ULONG cookie) override;

 protected:
  void FinalConstruct() override;

  HRESULT InitNew(const Variant& key) override;
  HRESULT PostFetch(const Variant& key) override;
  HRESULT OnLocked() override;
  HRESULT OnValidate() override;
  HRESULT BeforeEdit(bool read_only) override;
  using Base::Edit;
  int Edit(CWnd* parent) override;
  // printing.cpp
  int DoPrint(CWnd* parent) override;

 private:
  // bilans_otwarcia.cpp
  void UseFactory(IUnknown* instance);
  void TakeParentWindow(IUnknown* window, bool required);
  base::DateTime FirstDayOf(LONG year_id);
  // Answers the key's year.
  LONG TakeYear(const Variant& key);
  HRESULT SaveSettlements(LONG phase);
  bool IsApproved();

  // transfer/import.cpp. `wizard` stands for the transfer wizard and answers how it ended.
  using KreatorPrzeniesienia = std::function<int(IFlgInstance* instance, CPrzenoszenieBOKontekst& context)>;
  HRESULT Importuj(IUnknown* instance, const KreatorPrzeniesienia& wizard);

  // change_log.cpp. What differs between two sets of positions with their settlement documents, as
  // ZapytanieRozrachunkow gives them.
  struct SzczegolKorekty {
    TypSzczegoluZmianyBO typ;
    CString konto;
    base::Money przed;
    base::Money po;
    LONG strona;
  };
  std::vector<SzczegolKorekty> RoznicePozycji(_Recordset* before, _Recordset* after);

  // correction.cpp
  int RunEditor(CWnd* parent);
  void DeleteAbandonedBalance();

  LONG year_id_ = kRokNieznany;
  base::DateTime year_start_;
  Variant key_;
  Tryb tryb_ = Tryb::kBrak;
  // The window that the object's messages and windows stand over.
  HWND okno_ = nullptr;
  bool tylko_do_odczytu_ = false;

  // Appends an entry with a new id.
  PozycjaBO& NowyWpisPozycji(TextView account);

  std::vector<PozycjaBO> pozycje_;
  std::map<CString, std::size_t> pozycje_wg_konta_;
  PositionIndex indeks_pozycji_;
  LONG ostatni_wpis_ = 0;
  // The settlement query's rows after the load and after the save of a correction.
  _RecordsetPtr rozrachunki_wczytane_;
  _RecordsetPtr rozrachunki_zapisane_;
  // The balance was created to be entered, and the editor has not yet ended with OK.
  bool nowy_bilans_ = false;
  bool skorygowany_ = true;
  // While Koryguj's editor is open, whose saves are the correction.
  bool w_korekcie_ = false;
  // While a correction's save adds its entry of the history to what it has saved: the settlement
  // documents are saved already.
  bool zapis_historii_ = false;
  std::optional<bool> rok_zamkniety_;

  std::map<ULONG, com::Ptr<IPrzenoszenieBOEvents>> sinks_;
  ULONG last_cookie_ = 0;

  CPrzenoszenieBOKontekst kontekst_{this};
  com::Ptr<IRozrachunkiBO> rozrachunki_;
  _RecordsetPtr raport_;
};
