// The documents of a balance as the component keeps them, and what scripts and the balance ask of them.

#include "app/components/openingbalance/settlement_documents.h"

#include "app/components/openingbalance/document_rules.h"
#include "module/api/errors.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/messages.h"
#include "platform/tessaran/recordsets.h"
#include "platform/tessaran/sql.h"

namespace app {
namespace {

constexpr TextView kDocumentsOfYear =
    L"SELECT f.*, p.dko_Konto AS Konto, "
    L"COALESCE(p.dko_Grupa, CASE WHEN p.dko_KwotaWn IS NULL THEN 2 ELSE 1 END) AS Strona, "
    L"rd.nzd_WartoscBilansowa AS WartoscBilansowa, CAST(0 AS bit) AS PomniejszaSume, CAST(0 AS int) AS "
    L"Status, "
    L"p.dko_Id AS IdPozycji FROM nz__Finanse f "
    L"INNER JOIN nz_RozDekret rd ON rd.nzd_IdRozrachunku = f.nzf_Id "
    L"INNER JOIN dkr_Pozycja p ON p.dko_Id = rd.nzd_IdDekretu "
    L"WHERE p.dko_IdRoku = %ld AND p.dko_Status = %ld ORDER BY p.dko_Konto, Strona, f.nzf_Id";

struct Column {
  TextView name;
  Variant value;
};

bool IsActive(LONG status) { return status <= kDokumentDolaczony; }

void RequireSide(LONG side) { com::Require(side == kStronaWn || side == kStronaMa, E_INVALIDARG); }

[[noreturn]] void Refuse(HRESULT code) { throw _com_error(code, CDrvSmartMessage(code).Format()); }

}  // namespace

HRESULT RozrachunkiBO::Inicjuj(IFlgInstance* instance, LONG year_id) {
  if (!instance) return E_POINTER;
  return com::Guarded([&] {
    const Variant first_day = SelectValue(
        ActiveConnection(instance), L"SELECT robr_DataOd FROM pd_RokObrotowy WHERE robr_Id = %ld", year_id);
    com::Require(!first_day.IsNull(), E_INVALIDARG);
    instance_ = instance;
    year_id_ = year_id;
    year_start_ = first_day.ToDate().Date();
    Load();
  });
}

HRESULT RozrachunkiBO::RozpocznijEdycje() {
  return com::Guarded([this] {
    Documents();
    if (pending_.empty() && written_.empty()) Load();
  });
}

void RozrachunkiBO::Load() {
  const _RecordsetPtr read = ado::NewRecordset();
  read->Open(SqlText(kDocumentsOfYear, year_id_, kStatusPozycjiBO), ActiveConnection(instance_), adOpenStatic,
             adLockBatchOptimistic);
  read->PutRefActiveConnection(nullptr);
  documents_ = read;
  bookmarks_.clear();
  active_.clear();
  pending_.clear();
  carried_.clear();
  position_rows_.clear();
  written_.clear();
  for (_Recordset& row : CRsRange(documents_)) {
    const LONG id = row.GetValue(L"nzf_Id").ToLong();
    const Key key = KeyOf(row);
    if (ReducesSum(row.GetValue(L"nzf_Typ").LongOr(0), key.second)) {
      row.PutValue(L"PomniejszaSume", true);
      row.Update();
    }
    bookmarks_[id] = row.GetBookmark();
    active_[key].insert(id);
  }
}

_Recordset& RozrachunkiBO::Documents() {
  com::Require(documents_, E_UNEXPECTED);
  return *documents_;
}

void RozrachunkiBO::Take(_Recordset& read, const Variant& side, const Variant& open_value) {
  _Recordset& documents = Documents();
  documents.AddNew();
  for (LONG field = 0; field < read.GetFieldCount(); ++field) {
    const CString name = read.GetField(field)->GetName();
    if (name.starts_with(L"nzf_")) documents.PutValue(name, read.GetValue(field));
  }
  documents.PutValue(L"Strona", side);
  documents.PutValue(L"WartoscBilansowa", open_value);
  documents.PutValue(L"PomniejszaSume", ReducesSum(read.GetValue(L"nzf_Typ").LongOr(0), side.ToLong()));
  documents.PutValue(L"Status", kDokumentDolaczony);
  documents.Update();
}

LONG RozrachunkiBO::StatusOf(_Recordset& row) { return row.GetValue(L"Status").LongOr(kDokumentZapisany); }

RozrachunkiBO::Key RozrachunkiBO::KeyOf(_Recordset& row) {
  return {row.GetValue(L"Konto").TextOr(L""), row.GetValue(L"Strona").LongOr(kStronaWn)};
}

_Recordset* RozrachunkiBO::AnyRow(LONG id) {
  const auto bookmark = bookmarks_.find(id);
  if (bookmark == bookmarks_.end()) return nullptr;
  Documents().PutBookmark(bookmark->second);
  return documents_;
}

_Recordset& RozrachunkiBO::ActiveRow(LONG id) {
  _Recordset* row = AnyRow(id);
  if (!row || !IsActive(StatusOf(*row))) Refuse(kErrDokumentNieWBilansie);
  return *row;
}

void RozrachunkiBO::SetStatus(_Recordset& row, LONG status) {
  const LONG id = row.GetValue(L"nzf_Id").ToLong();
  const Key key = KeyOf(row);
  row.PutValue(L"Status", status);
  row.Update();
  if (IsActive(status)) {
    active_[key].insert(id);
  } else if (const auto found = active_.find(key); found != active_.end()) {
    found->second.erase(id);
    if (found->second.empty()) active_.erase(found);
  }
  if (status == kDokumentZapisany) {
    pending_.erase(id);
  } else {
    pending_.insert(id);
  }
}

void RozrachunkiBO::MarkChanged(_Recordset& row) {
  if (StatusOf(row) == kDokumentZapisany) SetStatus(row, kDokumentZmieniony);
}

// A document of another origin, or one that is being paid, is the books' and not the balance's to change.
bool RozrachunkiBO::IsEditable(_Recordset& row) {
  if (row.GetValue(L"nzf_Zrodlo").LongOr(0) != kZrodloBilansOtwarcia) return false;
  const LONG type = row.GetValue(L"nzf_Typ").LongOr(0);
  if (type == 39 || type == 40) return row.GetValue(L"nzf_DataOstatniejSplaty").IsNull();
  return row.GetValue(L"nzf_Splata").MoneyOr({}) == base::Money() &&
         row.GetValue(L"nzf_SplataWaluta").MoneyOr({}) == base::Money();
}

void RozrachunkiBO::Forget(LONG id) {
  if (_Recordset* row = AnyRow(id)) {
    SetStatus(*row, kDokumentUsuniety);
    row->Delete();
    row->MoveFirst();
  }
  bookmarks_.erase(id);
  pending_.erase(id);
}

HRESULT RozrachunkiBO::MaDokumenty(TextView account, LONG side, bool* has_documents) {
  if (!has_documents) return E_POINTER;
  return com::Guarded([&] {
    Documents();
    *has_documents = active_.contains({CString(account), side});
  });
}

HRESULT RozrachunkiBO::Suma(TextView account, LONG side, base::Money* total) {
  if (!total) return E_POINTER;
  return com::Guarded([&] {
    Documents();
    base::Money sum;
    if (const auto found = active_.find({CString(account), side}); found != active_.end()) {
      for (const LONG id : std::set(found->second)) sum += SignedHomeValue(ActiveRow(id));
    }
    *total = sum;
  });
}

HRESULT RozrachunkiBO::Sprawdz() {
  return com::Guarded([this] {
    Documents();
    for (const LONG id : std::set(pending_)) {
      _Recordset& row = *AnyRow(id);
      if (!IsActive(StatusOf(row))) continue;
      const CString number = row.GetValue(L"nzf_NumerPelny").TextOr(L"");
      const CString account = KeyOf(row).first;
      if (row.GetValue(L"WartoscBilansowa").MoneyOr({}) == base::Money()) {
        return com::Fail(kErrDokumentBezWartosci,
                         CDrvSmartMessage(kErrDokumentBezWartosci).Format(number, account));
      }
      if (row.GetValue(L"nzf_Data").ToDate().Date() >= year_start_) {
        return com::Fail(kErrDokumentPoRozpoczeciuRoku,
                         CDrvSmartMessage(kErrDokumentPoRozpoczeciuRoku).Format(number, account));
      }
    }
    return S_OK;
  });
}

HRESULT RozrachunkiBO::PodajDokumenty(_RecordsetPtr* documents) {
  if (!documents) return E_POINTER;
  return com::Guarded([&] { *documents = &Documents(); });
}

HRESULT RozrachunkiBO::MoznaEdytowac(LONG document_id) {
  return com::Guarded([&] { return IsEditable(ActiveRow(document_id)) ? S_OK : S_FALSE; });
}

HRESULT RozrachunkiBO::MoznaUsunac(LONG document_id) { return MoznaEdytowac(document_id); }

HRESULT RozrachunkiBO::Przelicz(LONG document_id) {
  return com::Guarded([&] {
    _Recordset& row = ActiveRow(document_id);
    const base::Money rate = row.GetValue(L"nzf_Kurs").MoneyOr(base::Money::FromInteger(1));
    const LONG units = row.GetValue(L"nzf_LiczbaJednostek").LongOr(1);
    for (const auto& [home, currency] : {std::pair(L"nzf_Wartosc", L"nzf_WartoscWaluta"),
                                         std::pair(L"nzf_WartoscPierwotna", L"nzf_WartoscPierwotnaWaluta"),
                                         std::pair(L"nzf_Splata", L"nzf_SplataWaluta")}) {
      row.PutValue(home, HomeValue(row.GetValue(currency).MoneyOr({}), rate, units));
    }
    row.Update();
    MarkChanged(row);
  });
}

HRESULT RozrachunkiBO::Zmieniony(LONG document_id) {
  return com::Guarded([&] { MarkChanged(ActiveRow(document_id)); });
}

HRESULT RozrachunkiBO::DodajDokument(TextView account, LONG side, LONG type) {
  return com::Guarded([&] {
    _Recordset& documents = Documents();
    RequireSide(side);
    com::Require(!account.empty() && IsDocumentType(type), E_INVALIDARG);
    const LONG id = next_temporary_id_--;
    documents.AddNew();
    const Column columns[] = {
        {L"nzf_Id", id},
        {L"nzf_Typ", type},
        {L"nzf_Data", year_start_.AddDays(-1)},
        {L"nzf_IdWaluty", L"PLN"},
        {L"nzf_Kurs", base::Money::FromInteger(1)},
        {L"nzf_LiczbaJednostek", LONG{1}},
        {L"nzf_NumerPelny", L""},
        {L"nzf_Korekta", false},
        {L"nzf_MetodaKasowa", false},
        {L"nzf_Zrodlo", kZrodloBilansOtwarcia},
        {L"Konto", account},
        {L"Strona", side},
        {L"WartoscBilansowa", base::Money()},
        {L"PomniejszaSume", ReducesSum(type, side)},
    };
    for (const Column& column : columns) documents.PutValue(column.name, column.value);
    for (const TextView amount : {L"nzf_Wartosc", L"nzf_WartoscWaluta", L"nzf_WartoscPierwotna",
                                  L"nzf_WartoscPierwotnaWaluta", L"nzf_Splata", L"nzf_SplataWaluta"}) {
      documents.PutValue(amount, base::Money());
    }
    documents.Update();
    bookmarks_[id] = documents.GetBookmark();
    SetStatus(documents, kDokumentNowy);
  });
}

HRESULT RozrachunkiBO::Dolacz(TextView account, LONG side, LONG document_id, Variant* bookmark) {
  if (!bookmark) return E_POINTER;
  return com::Guarded([&] {
    Documents();
    RequireSide(side);
    if (_Recordset* row = AnyRow(document_id)) {
      if (IsActive(StatusOf(*row))) Refuse(kErrDokumentJuzWBilansie);
      // Taken out before, and not yet saved so: it goes where it is attached now.
      row->PutValue(L"Konto", account);
      row->PutValue(L"Strona", side);
      row->PutValue(L"WartoscBilansowa", OpenValue(*row));
      row->PutValue(L"PomniejszaSume", ReducesSum(row->GetValue(L"nzf_Typ").LongOr(0), side));
      const LONG status = document_id < 0                        ? kDokumentNowy
                          : row->GetValue(L"IdPozycji").IsNull() ? kDokumentDolaczony
                                                                 : kDokumentZmieniony;
      SetStatus(*row, status);
    } else {
      const _RecordsetPtr stored =
          Select(ActiveConnection(instance_), L"SELECT * FROM nz__Finanse WHERE nzf_Id = %ld", document_id);
      if (stored->IsEOF()) Refuse(kErrDokumentNieIstnieje);
      Take(*stored, side, OpenValue(*stored));
      documents_->PutValue(L"Konto", account);
      documents_->Update();
      bookmarks_[document_id] = documents_->GetBookmark();
      SetStatus(*documents_, kDokumentDolaczony);
    }
    *bookmark = documents_->GetBookmark();
  });
}

HRESULT RozrachunkiBO::Odlacz(TextView account, LONG side, LONG document_id, Variant* bookmark) {
  if (!bookmark) return E_POINTER;
  return com::Guarded([&] {
    _Recordset& row = ActiveRow(document_id);
    if (KeyOf(row) != Key(account, side)) Refuse(kErrDokumentNieWBilansie);
    SetStatus(row, StatusOf(row) == kDokumentNowy ? kDokumentUsuniety : kDokumentOdlaczony);
    *bookmark = row.GetBookmark();
  });
}

HRESULT RozrachunkiBO::UsunDokument(LONG document_id) {
  return com::Guarded([&] {
    _Recordset& row = ActiveRow(document_id);
    if (!IsEditable(row)) Refuse(kErrDokumentNieDoUsuniecia);
    SetStatus(row, kDokumentUsuniety);
  });
}

}  // namespace app
