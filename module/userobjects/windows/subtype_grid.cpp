#include "module/userobjects/windows/subtype_grid.h"

#include "module/api/userobjects/errors.h"
#include "module/host/userfields/fo_definition.h"
#include "module/userobjects/fields/field_common.h"
#include "module/userobjects/positions/position_rows.h"
#include "module/userobjects/windows/position_script.h"
#include "platform/base/scope_exit.h"
#include "platform/tessaran/errors.h"

namespace {

constexpr LONG kKeyField = 0;

// Whether the script host lets the change happen; without one it does.
template <class Ask>
bool Allowed(IFoScriptEvents* events, Ask ask) {
  bool allowed = true;
  if (events) com::Check(ask(*events, &allowed));
  return allowed;
}

}  // namespace

CFactoryObjectSubtypeGrid::CFactoryObjectSubtypeGrid(IFactoryObjectFieldSubtypeGrid& field)
    : field_(field), source_(dynamic_cast<IFactoryObjectField&>(field).GetNazwa()) {}

void CFactoryObjectSubtypeGrid::AttachHost(IUnknown* host) {
  events_ = com::Query<IFoScriptEvents>(host);
  host_ = com::Query<IFoObject>(host);
  positions_ = nullptr;
  if (const auto positions_host = com::Query<IFoPositionsHost>(host)) {
    com::Check(positions_host->GetPositions(field_.GetSubtypeDefinition().id(), &positions_));
  }
}

_RecordsetPtr CFactoryObjectSubtypeGrid::rows() const { return field_.GetRecordset(); }

LONG CFactoryObjectSubtypeGrid::RowOf(const Variant& key) const {
  const _RecordsetPtr rs = rows();
  if (!rs || rs->GetRecordCount() == 0) return 0;
  const Variant bookmark = rs->GetBookmark();
  const base::ScopeExit back([&] { rs->PutBookmark(bookmark); });
  LONG row = 1;
  for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext(), ++row) {
    if (rs->GetValue(kKeyField) == key) return row;
  }
  return 0;
}

void CFactoryObjectSubtypeGrid::MoveTo(const Variant& key) const {
  const _RecordsetPtr rs = rows();
  com::Require(rs, E_POINTER);
  for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
    if (rs->GetValue(kKeyField) == key) return;
  }
  com::Raise(adErrNoCurrentRecord);
}

Variant CFactoryObjectSubtypeGrid::CurrentKey() const { return rows()->GetValue(kKeyField); }

IFactoryObjectField* CFactoryObjectSubtypeGrid::FieldOf(TextView column) const {
  return field_.GetSubtypeDefinition().FindFieldByColumn(column).get();
}

com::Ptr<IFoObject> CFactoryObjectSubtypeGrid::NewPosition() const {
  com::Ptr<IFoObject> position;
  if (positions_) com::Check(positions_->NewPosition(&position));
  return position;
}

com::Ptr<IFoObject> CFactoryObjectSubtypeGrid::PositionOf(const Variant& key) const {
  com::Ptr<IFoObject> position;
  if (positions_) com::Check(positions_->GetPosition(key.ToLong(), &position));
  return position;
}

// The mirror follows, and with it what the host computes from the grid. The flag goes down whatever fails.
void CFactoryObjectSubtypeGrid::Refresh() {
  in_validation_ = true;
  const base::ScopeExit lower([this] { in_validation_ = false; });
  field_.RefreshPositions(host_);
}

CFactoryObjectSubtypeGrid::CellResult CFactoryObjectSubtypeGrid::ValidateCell(
    const std::optional<Variant>& key, TextView column, const Variant& value) {
  IFactoryObjectField* field = FieldOf(column);
  if (field && field->GetTylkoDoOdczytu()) return CellResult::kRefused;
  const CString name = field ? field->GetNazwa() : CString(column);
  const bool allowed =
      key ? Allowed(events_,
                    [&](IFoScriptEvents& events, bool* answer) {
                      return events.BeforePositionValue(source_, RowOf(*key), name, value, answer);
                    })
          : Allowed(events_, [&](IFoScriptEvents& events, bool* answer) {
              return events.BeforeNewPositionValue(source_, name, value, answer);
            });
  if (!allowed) return CellResult::kRefused;
  // A cell takes no value that the field refuses from a script or in its window, such as a fraction of a
  // whole number: the column would round it where nobody sees it.
  if (const auto* common = dynamic_cast<const CFactoryObjectFieldCommon*>(field)) common->RequireFits(value);
  // A new row needs the object of its position, which only the positions make.
  if (!key && !positions_) return CellResult::kInvalid;

  const _RecordsetPtr rs = rows();
  com::Require(rs, E_POINTER);
  com::Ptr<IFoObject> position;
  if (key) {
    MoveTo(*key);
    position = PositionOf(*key);
  } else {
    position = NewPosition();
    StoreNewPosition(positions_, rs, position);
  }
  const Variant row_key = CurrentKey();
  const Variant before = rs->GetValue(column);
  // Whatever fails below leaves the row as it was.
  base::ScopeExit put_back([&] {
    MoveTo(row_key);
    if (key) {
      rs->PutValue(column, before);
    } else {
      rs->Delete();
    }
  });
  rs->PutValue(column, value);
  const LONG row = RowOf(row_key);
  if (position) {
    CopyPositionRecord(rs, PositionRow(position));
    if (field) {
      field_.GetSubtypeDefinition().NotifyFieldChanged(position, name);
      CopyPositionRecord(PositionRow(position), rs);
    }
  }
  put_back.Dismiss();
  if (events_) {
    com::Check(key ? events_->AfterPositionValue(source_, row)
                   : events_->AfterNewPositionValue(source_, row));
  }
  Refresh();
  return CellResult::kTaken;
}

bool CFactoryObjectSubtypeGrid::DeleteRow(const Variant& key) { return Remove(key, Removal::kRow); }

bool CFactoryObjectSubtypeGrid::DeletePosition(const Variant& key) { return Remove(key, Removal::kPosition); }

// The editable grid's row and the position of the list are told apart only by their events.
bool CFactoryObjectSubtypeGrid::Remove(const Variant& key, Removal removal) {
  const LONG row = RowOf(key);
  if (row == 0) return false;
  const bool in_place = removal == Removal::kRow;
  if (!Allowed(events_, [&](IFoScriptEvents& events, bool* answer) {
        return in_place ? events.BeforeDeleteRow(source_, row, answer)
                        : events.BeforeDeletePosition(source_, row, answer);
      })) {
    return false;
  }
  MoveTo(key);
  rows()->Delete();
  Refresh();
  if (events_) {
    com::Check(in_place ? events_->AfterDeleteRow(source_, row) : events_->AfterDeletePosition(source_, row));
  }
  return true;
}

bool CFactoryObjectSubtypeGrid::AddPosition(IFoObject* position) {
  com::Require(position && positions_, E_POINTER);
  const _RecordsetPtr rs = rows();
  com::Require(rs, E_POINTER);
  const LONG new_row = rs->GetRecordCount() + 1;
  if (!AskAboutPosition(*position, new_row, [&](IFoScriptEvents& events, IUnknown* script, bool* answer) {
        return events.BeforeAddPosition(source_, script, answer);
      })) {
    return false;
  }
  StoreNewPosition(positions_, rows(), position);
  const LONG row = RowOf(CurrentKey());
  Refresh();
  if (events_) com::Check(events_->AfterAddPosition(source_, row));
  return true;
}

bool CFactoryObjectSubtypeGrid::StoreEditedPosition(const Variant& key, IFoObject* position) {
  com::Require(position, E_POINTER);
  const LONG row = RowOf(key);
  if (row == 0) return false;
  if (!AskAboutPosition(*position, row, [&](IFoScriptEvents& events, IUnknown* script, bool* answer) {
        return events.BeforeEditPosition(source_, row, script, answer);
      })) {
    RevertPosition(key, position);
    return false;
  }
  MoveTo(key);
  CopyPositionRecord(PositionRow(position), rows());
  Refresh();
  if (events_) com::Check(events_->AfterEditPosition(source_, row));
  return true;
}

void CFactoryObjectSubtypeGrid::RevertPosition(const Variant& key, IFoObject* position) {
  if (!position) return;
  MoveTo(key);
  CopyPositionRecord(rows(), PositionRow(position));
}

bool CFactoryObjectSubtypeGrid::AskAboutPosition(IFoObject& position, LONG row,
                                                 const PositionQuestion& question) {
  if (!events_) return true;
  const auto script = com::Make<CQXAObiektDefiniowalnyPozycja>(*this, position, row);
  const base::ScopeExit detach([&] { script->Detach(); });
  bool allowed = true;
  com::Check(question(*events_, static_cast<IFoScriptObject*>(script.get()), &allowed));
  return allowed;
}

bool CFactoryObjectSubtypeGrid::SetPositionValue(IFoObject& position, LONG row, TextView name,
                                                 const Variant& value) {
  const FoFieldPtr field = definition().FindFieldByName(name);
  com::Require(field, kErrPositionFieldNotFound);
  if (!Allowed(events_, [&](IFoScriptEvents& events, bool* answer) {
        return events.BeforePositionValue(source_, row, field->GetNazwa(), value, answer);
      })) {
    return false;
  }
  com::Check(field->WriteToRecordset(&position, value));
  definition().NotifyFieldChanged(&position, field->GetNazwa());
  return true;
}

const CFactoryObjectDefinition& CFactoryObjectSubtypeGrid::definition() const {
  return field_.GetSubtypeDefinition();
}

bool CFactoryObjectSubtypeGrid::RunForm(IFoObject& position) const {
  com::Require(static_cast<bool>(form_runner_), E_UNEXPECTED);
  return form_runner_(position);
}
