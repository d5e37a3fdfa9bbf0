// Saving the documents inside the balance's save, and taking the save for done once it commits.

#include "app/components/openingbalance/settlement_documents.h"
#include "module/api/errors.h"
#include "platform/ado/row_store.h"
#include "platform/tessaran/instance.h"
#include "platform/tessaran/messages.h"
#include "platform/tessaran/sql.h"

namespace app {
namespace {

// The side of a position: dko_Grupa, or for a row that lacks one the side of its amount.
LONG SideOf(const ado::RowStore& rows, ado::RowId row) {
  const LONG side = rows.Value(row, rows.ColumnIndex(L"dko_Grupa")).LongOr(0);
  if (side == kStronaWn || side == kStronaMa) return side;
  return rows.Value(row, rows.ColumnIndex(L"dko_KwotaWn")).IsNull() ? kStronaMa : kStronaWn;
}

CString SideText(LONG side) { return side == kStronaWn ? L"Wn" : L"Ma"; }

bool SamePosition(const Variant& stored, const Variant& target) {
  return !stored.IsNull() && !target.IsNull() && stored.ToLong() == target.ToLong();
}

}  // namespace

HRESULT RozrachunkiBO::Zapisz(_Recordset* positions, IBilansOtwarcia* balance, LONG phase) {
  if (!positions || !balance) return E_POINTER;
  return com::Guarded([&] {
    Documents();
    if (phase == kPrzedZapisemBO) {
      if (!observing_) {
        com::Check(com::Demand<IStateChangeObservable>(balance)->Advise(this));
        observing_ = true;
      }
      CheckPositions(*positions);
    } else {
      com::Require(phase == kPoZapisieBO, E_INVALIDARG);
      Write(*positions);
    }
  });
}

// Finds the rows of the positions that documents go with: those of documents with changes, and those of
// positions that the save writes, which may have been removed or made anew.
void RozrachunkiBO::CheckPositions(_Recordset& positions) {
  position_rows_.clear();
  written_.clear();
  const ado::RowStore& rows = positions.GetRows();
  const LONG account = rows.ColumnIndex(L"dko_Konto");
  const auto key_of = [&](ado::RowId row) {
    return Key(rows.Value(row, account).TextOr(L""), SideOf(rows, row));
  };

  std::set<Key> needed;
  for (const LONG id : pending_) {
    _Recordset& row = *AnyRow(id);
    if (StatusOf(row) <= kDokumentDolaczony) needed.insert(KeyOf(row));
  }
  for (const ado::RowId row : rows.PendingRows()) {
    if (const Key key = key_of(row); active_.contains(key)) needed.insert(key);
  }
  if (needed.empty()) return;

  for (ado::RowId row = 0; row < rows.size(); ++row) {
    if (!rows.Exists(row)) continue;
    if (const Key key = key_of(row); needed.contains(key)) position_rows_[key] = row;
  }
  for (const Key& key : needed) {
    if (position_rows_.contains(key)) continue;
    throw _com_error(kErrDokumentyBezPozycji,
                     CDrvSmartMessage(kErrDokumentyBezPozycji).Format(key.first, SideText(key.second)));
  }
}

void RozrachunkiBO::Write(_Recordset& positions) {
  const _ConnectionPtr connection = ActiveConnection(instance_);
  const ado::RowStore& rows = positions.GetRows();
  const LONG position_id = rows.ColumnIndex(L"dko_Id");

  std::set<LONG> ids = pending_;
  for (const auto& [key, row] : position_rows_) {
    if (const auto found = active_.find(key); found != active_.end())
      ids.insert(found->second.begin(), found->second.end());
  }
  LONG new_count = 0;
  for (const LONG id : ids) new_count += id < 0 && StatusOf(*AnyRow(id)) != kDokumentUsuniety ? 1 : 0;
  LONG new_id = new_count > 0 ? NewIdFor(instance_, L"nz__Finanse", new_count) : 0;

  for (const LONG id : ids) {
    _Recordset& row = *AnyRow(id);
    const LONG status = StatusOf(row);
    const Variant stored_position = row.GetValue(L"IdPozycji");
    if (status == kDokumentOdlaczony || status == kDokumentUsuniety) {
      if (!stored_position.IsNull()) {
        Execute(connection, L"DELETE FROM nz_RozDekret WHERE nzd_IdRozrachunku = %ld AND nzd_IdDekretu = %ld",
                id, stored_position.ToLong());
      }
      if (status == kDokumentUsuniety && id > 0)
        Execute(connection, L"DELETE FROM nz__Finanse WHERE nzf_Id = %ld", id);
      written_.push_back({id, id, Variant::Null()});
      continue;
    }
    const auto row_of_position = position_rows_.find(KeyOf(row));
    com::Require(row_of_position != position_rows_.end(), E_UNEXPECTED);
    const Variant target = rows.Value(row_of_position->second, position_id);
    LONG stored_id = id;
    if (status == kDokumentNowy) {
      stored_id = Insert(connection, row, new_id++);
    } else if (status != kDokumentZapisany) {
      Update(connection, row, id);
    }
    if (!SamePosition(stored_position, target)) {
      if (!stored_position.IsNull()) {
        Execute(connection, L"DELETE FROM nz_RozDekret WHERE nzd_IdRozrachunku = %ld AND nzd_IdDekretu = %ld",
                id, stored_position.ToLong());
      }
      Link(connection, row, stored_id, target);
    } else if (status != kDokumentZapisany) {
      Execute(connection,
              L"UPDATE nz_RozDekret SET nzd_WartoscBilansowa = %ls WHERE nzd_IdRozrachunku = %ld AND "
              L"nzd_IdDekretu = %ld",
              VariantToSql(row.GetValue(L"WartoscBilansowa")), id, target.ToLong());
    }
    written_.push_back({id, stored_id, target});
  }
}

LONG RozrachunkiBO::Insert(_Connection* connection, _Recordset& row, LONG new_id) {
  CString columns = L"nzf_Id";
  CString values = std::to_wstring(new_id);
  for (LONG field = 0; field < row.GetFieldCount(); ++field) {
    const CString name = row.GetField(field)->GetName();
    if (!name.starts_with(L"nzf_") || name == L"nzf_Id") continue;
    columns += L", " + name;
    values += L", " + VariantToSql(row.GetValue(field));
  }
  Execute(connection, L"INSERT INTO nz__Finanse (%ls) VALUES (%ls)", columns, values);
  return new_id;
}

void RozrachunkiBO::Update(_Connection* connection, _Recordset& row, LONG id) {
  CString assignments;
  for (LONG field = 0; field < row.GetFieldCount(); ++field) {
    const CString name = row.GetField(field)->GetName();
    if (!name.starts_with(L"nzf_") || name == L"nzf_Id") continue;
    assignments += (assignments.empty() ? L"" : L", ") + name + L" = " + VariantToSql(row.GetValue(field));
  }
  Execute(connection, L"UPDATE nz__Finanse SET %ls WHERE nzf_Id = %ld", assignments, id);
}

void RozrachunkiBO::Link(_Connection* connection, _Recordset& row, LONG id, const Variant& position_id) {
  Execute(connection,
          L"INSERT INTO nz_RozDekret (nzd_Id, nzd_IdDekretu, nzd_IdRozrachunku, nzd_WartoscBilansowa) "
          L"VALUES (%ld, %ld, %ld, %ls)",
          NewIdFor(instance_, L"nz_RozDekret"), position_id.ToLong(), id,
          VariantToSql(row.GetValue(L"WartoscBilansowa")));
}

HRESULT RozrachunkiBO::OnCommitted() {
  return com::Guarded([this] {
    for (const Written& written : std::exchange(written_, {})) Publish(written);
    position_rows_.clear();
  });
}

HRESULT RozrachunkiBO::OnRolledBack() {
  written_.clear();
  position_rows_.clear();
  return S_OK;
}

void RozrachunkiBO::Publish(const Written& written) {
  _Recordset* row = AnyRow(written.id);
  if (!row) return;
  const LONG status = StatusOf(*row);
  if (status == kDokumentOdlaczony || status == kDokumentUsuniety) return Forget(written.id);
  if (written.stored_id != written.id) {
    // Out of the lists under the temporary id, and back in under the stored one.
    SetStatus(*row, kDokumentUsuniety);
    pending_.erase(written.id);
    row->PutValue(L"nzf_Id", written.stored_id);
    bookmarks_[written.stored_id] = bookmarks_[written.id];
    bookmarks_.erase(written.id);
  }
  row->PutValue(L"IdPozycji", written.position_id);
  SetStatus(*row, kDokumentZapisany);
}

}  // namespace app
