// What the opening balance is, its year, and its hooks in the life of a data object.

#include "module/openingbalance/object/bilans_otwarcia.h"

#include "module/api/errors.h"
#include "module/api/object_types.h"
#include "module/api/rights.h"
#include "module/host/reporting/report_error.h"
#include "module/openingbalance/dialogs.h"
#include "platform/ado/row_store.h"
#include "platform/base/scope_exit.h"
#include "platform/com/activation/classes.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/sql.h"

namespace {

using Bilans = CCoBilansOtwarcia;

constexpr tagDataInfo kDataSets[] = {
    {Bilans::kNaglowek, 0, 0, L"BilansOtwarcia", L"dkr_BilansOtwarcia", L"bo_Id"},
    {Bilans::kPozycje, 1, 0, L"PozycjaBilansu", L"dkr_Pozycja", L"dko_Id", L"dko_IdRoku",
     L"dko_Id,dko_IdRoku,dko_DataDekretacji,dko_Status,dko_Konto,dko_KwotaWn,dko_KwotaWnWaluta,dko_KwotaMa,"
     L"dko_KwotaMaWaluta,dko_Waluta,dko_Kurs,dko_Grupa",
     L"dko_Status=5", lmImmediate, jmRight},
    {Bilans::kDostawy, 2, Bilans::kPozycje, L"Dostawy", L"dkr_BilansOtwarciaDostawy", L"bor_Id",
     L"bor_IdPozycji", L"*", L"", lmImmediate, jmRight},
    {Bilans::kZmiany, 1, 0, L"ZBO", L"dkr_BilansOtwarciaZmiana", L"boz_Id", L"boz_IdBO", L"*", L"",
     lmImmediate, jmRight},
    {Bilans::kSzczegolyZmian, 2, Bilans::kZmiany, L"ZBOO", L"dkr_BilansOtwarciaZmianaSzczegoly", L"bozs_Id",
     L"bozs_IdBOZ", L"*", L"", lmImmediate, jmRight},
};

static_assert(kStatusPozycjiBO == 5, "The condition of the positions spells the status out.");

constexpr FlgObjectClass kClass{
    .clsid = CLSID_CoBilansOtwarcia,
    .data_sets = kDataSets,
    .lock_type = kObjectBilansOtwarcia,
    .qx_type = kObjectBilansOtwarcia,
    .rights = {kRightNone, kRightNone, kRightNone, kRightShow, kRightBODrukowanie}};

}  // namespace

CCoBilansOtwarcia::CCoBilansOtwarcia() : Extends(kClass) {}

// Without the companion the balance could not save its settlement documents; a class that is there but
// lacks the interface leaves the balance without it, so that each use of it fails.
void CCoBilansOtwarcia::FinalConstruct() {
  void* companion = nullptr;
  const HRESULT hr = CoCreateInstance(CLSID_RozrachunkiBO, nullptr, IRozrachunkiBO::kIid, &companion);
  if (SUCCEEDED(hr)) {
    rozrachunki_ = com::Ptr<IRozrachunkiBO>::Adopt(companion);
  } else if (hr != E_NOINTERFACE) {
    com::Raise(hr);
  }
}

IRozrachunkiBO& CCoBilansOtwarcia::rozrachunki() const {
  com::Require(rozrachunki_, E_POINTER);
  return *rozrachunki_;
}

void CCoBilansOtwarcia::UseFactory(IUnknown* instance) { set_factory(com::Query<IFlgDataFactory>(instance)); }

void CCoBilansOtwarcia::TakeParentWindow(IUnknown* window, bool required) {
  if (okno_ || !window) return;
  const auto frame = com::Query<IFlgWnd>(window);
  com::Require(frame || !required, E_POINTER);
  okno_ = WindowOf(frame);
}

CCoBilansOtwarcia::RokObrotowy CCoBilansOtwarcia::Rok(LONG year_id) {
  void* created = nullptr;
  com::Require(SUCCEEDED(CoCreateInstance(CLSID_RokObrotowyInfo, nullptr, IFlgItem::kIid, &created)),
               E_POINTER);
  const auto year = com::Ptr<IFlgItem>::Adopt(created);
  com::Check(year->Fetch(factory(), Variant(year_id)));
  const auto info = com::Demand<IRokObrotowyInfo>(year);
  RokObrotowy found{.id = year_id};
  com::Check(info->get_DataOd(&found.od));
  com::Check(info->get_DataDo(&found.do_));
  com::Check(info->get_Symbol(&found.symbol));
  return found;
}

base::DateTime CCoBilansOtwarcia::FirstDayOf(LONG year_id) { return Rok(year_id).od; }

HRESULT CCoBilansOtwarcia::UstawIdRoku(LONG year_id, IUnknown* instance) {
  return com::Guarded([&] {
    UseFactory(instance);
    year_start_ = FirstDayOf(year_id);
    year_id_ = year_id;
  });
}

void CCoBilansOtwarcia::OdswiezRok() {
  const LONG year_id = CurrentFiscalYear(factory());
  year_start_ = FirstDayOf(year_id);
  year_id_ = year_id;
}

void CCoBilansOtwarcia::OdswiezRokGdyNieznany() {
  if (year_id_ == kRokNieznany) OdswiezRok();
}

// The balance of a key is that of the key's year, whichever year the host has open: positions written with
// another year's id would belong to another balance.
LONG CCoBilansOtwarcia::TakeYear(const Variant& key) {
  key_ = key;
  const LONG year_id = key.ToLong();
  if (year_id != year_id_) {
    year_start_ = FirstDayOf(year_id);
    year_id_ = year_id;
  }
  return year_id;
}

HRESULT CCoBilansOtwarcia::InitNew(const Variant& key) {
  const LONG year_id = TakeYear(key);
  SetField(L"bo_Id", year_id);
  SetField(L"bo_IdRoku", year_id);
  SetField(L"bo_Zatwierdzony", false);
  SetField(L"bo_Korygowany", false);
  SetField(L"bo_Data", base::DateTime::Now());
  SetField(L"bo_IdUzytkownik", CurrentUserId(factory()));
  return rozrachunki().Inicjuj(GetInstance(), year_id);
}

HRESULT CCoBilansOtwarcia::PostFetch(const Variant& key) {
  const LONG year_id = TakeYear(key);
  com::Check(rozrachunki().Inicjuj(GetInstance(), year_id));
  OdbudujPozycje();
  if (tryb_ == Tryb::kKorekta) rozrachunki_wczytane_ = ZapytanieRozrachunkow(key);
  return S_OK;
}

HRESULT CCoBilansOtwarcia::OnLocked() { return rozrachunki().RozpocznijEdycje(); }

HRESULT CCoBilansOtwarcia::BeforeEdit(bool read_only) {
  tylko_do_odczytu_ = read_only;
  return Base::BeforeEdit(read_only);
}

HRESULT CCoBilansOtwarcia::InterfaceSupportsErrorInfo(const IID& iid) {
  return iid == IBilansOtwarcia::kIid ? S_OK : Base::InterfaceSupportsErrorInfo(iid);
}

HRESULT CCoBilansOtwarcia::SaveSettlements(LONG phase) {
  return rozrachunki().Zapisz(GetRecordset(kPozycje), this, phase);
}

HRESULT CCoBilansOtwarcia::BeforeUpdate() {
  return com::Guarded([this] {
    com::Check(Base::BeforeUpdate());
    return zapis_historii_ ? S_OK : SaveSettlements(kPrzedZapisemBO);
  });
}

HRESULT CCoBilansOtwarcia::AfterUpdate() {
  return com::Guarded([this] {
    com::Check(Base::AfterUpdate());
    if (zapis_historii_) return;
    com::Check(SaveSettlements(kPoZapisieBO));
    if (tryb_ == Tryb::kKorekta) rozrachunki_zapisane_ = ZapytanieRozrachunkow(key_);
  });
}

// Any other save of an approved balance is validated as a correction, but corrects nothing. The positions
// are saved first, so that the history compares what the database then holds with what it held when the
// balance was loaded; a second save in the same transaction adds the marks and the history. Where nothing
// differs, nothing is marked.
HRESULT CCoBilansOtwarcia::Update() {
  if (!w_korekcie_) return Base::Update();
  return com::Guarded([this] {
    // A save that fails takes the history that it wrote back with it, so that the editor's next save does
    // not record the correction twice. Declared before the transaction, this runs after its rollback has put
    // the balance's rows back.
    std::vector<std::pair<LONG, ado::RowId>> history_from;
    for (const LONG part : {kZmiany, kSzczegolyZmian})
      history_from.emplace_back(part, GetRecordset(part)->GetRows().size());
    base::ScopeExit drop_history([&] {
      com::Ignore(com::Guarded([&] {
        for (const auto& [part, first] : history_from) {
          const _RecordsetPtr rs = GetRecordset(part);
          if (rs->GetEditMode() != adEditNone) rs->CancelUpdate();
          ado::RowStore& rows = rs->GetRows();
          for (ado::RowId row = first; row < rows.size(); ++row) {
            if (rows.Exists(row)) rows.Delete(row);
          }
        }
      }));
    });
    Transaction transaction(ActiveConnection(factory()));
    const bool own_transaction = uses_transaction();
    com::Check(SetUseTransaction(false));
    const base::ScopeExit restore([&] { com::Ignore(SetUseTransaction(own_transaction)); });
    com::Check(Base::Update());
    const std::vector<SzczegolKorekty> details = RoznicePozycji(rozrachunki_wczytane_, rozrachunki_zapisane_);
    if (!details.empty()) {
      const Autor author = BiezacyUzytkownikICzas();
      OznaczSkorygowany(author);
      const Variant change = ZapiszZmiane(kKorektaBO, author);
      for (const SzczegolKorekty& detail : details)
        ZapiszSzczegolZmiany(change, detail.typ, detail.konto, detail.przed, detail.po, detail.strona);
      zapis_historii_ = true;
      const base::ScopeExit saved([this] { zapis_historii_ = false; });
      com::Check(Base::Update());
    }
    // As the balance's own commit would fail.
    const HRESULT committed = com::Guarded([&] { transaction.Commit(); });
    if (FAILED(committed) && IsSelfDescribed(committed)) com::Raise(committed);
    com::Require(SUCCEEDED(committed), kErrCannotCommitTransaction);
    // A later save of the same editor records only what it changes itself.
    rozrachunki_wczytane_ = rozrachunki_zapisane_;
    drop_history.Dismiss();
  });
}

CCoBilansOtwarcia::Autor CCoBilansOtwarcia::BiezacyUzytkownikICzas() {
  IUnknown* host = factory() ? static_cast<IUnknown*>(factory()) : CRtInstance::GetInstance().get();
  return {CurrentUserId(host), Variant(base::DateTime::Now())};
}

CCoBilansOtwarcia::RokObrotowy CCoBilansOtwarcia::PoprzedniRok() {
  OdswiezRokGdyNieznany();
  const _RecordsetPtr year = Select(
      GetConnection(),
      L"SELECT TOP 1 robr_Id,robr_DataOd,robr_DataDo,robr_Symbol FROM pd_RokObrotowy WHERE robr_DataDo<%ls "
      L"ORDER BY robr_DataOd DESC",
      VariantToSql(year_start_));
  if (year->IsEOF()) com::Raise(ReportError(GetCLSID(), IBilansOtwarcia::kIid, kErrBrakPoprzedniegoRoku));
  return {year->GetValue(L"robr_Id").ToLong(), year->GetValue(L"robr_DataOd").ToDate(),
          year->GetValue(L"robr_DataDo").ToDate(), year->GetValue(L"robr_Symbol").TextOr(L"")};
}

bool CCoBilansOtwarcia::IsApproved() { return GetFieldBool(L"bo_Zatwierdzony"); }

HRESULT CCoBilansOtwarcia::OtworzLubUtworz(IFlgDataFactory* factory) {
  set_factory(factory);
  com::Check(CheckRight(GetInstance(), kRightBOWprowadzanie, IBilansOtwarcia::kIid));
  OdswiezRokGdyNieznany();
  const Variant key(year_id_);
  if (const HRESULT hr = Fetch(factory, key); FAILED(hr) && hr != kErrObjectNotFound) return hr;
  if (GetRecordset(kNaglowek)->GetRecordCount() > 0) return S_OK;

  nowy_bilans_ = true;
  com::Check(New(factory, key));
  ZapiszZmiane(kUtworzenieBO, BiezacyUzytkownikICzas());
  com::Check(Update());
  return Fetch(factory, key);
}

HRESULT CCoBilansOtwarcia::Historia(IUnknown* parent) {
  return com::Guarded([&] {
    set_factory(CRtInstance::GetDataFactory());
    com::Check(CheckRight(GetInstance(), kRightBOHistoria, IBilansOtwarcia::kIid));
    OdswiezRokGdyNieznany();
    if (const HRESULT hr = Fetch(factory(), Variant(year_id_)); FAILED(hr) && hr != kErrObjectNotFound)
      return hr;
    TakeParentWindow(parent, false);
    RunHistoriaDlg(*this, okno_);
    return S_OK;
  });
}
