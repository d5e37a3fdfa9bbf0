#include "app/instance/factory/object_reader.h"

#include <algorithm>

#include "platform/ado/rows_on_hand.h"
#include "platform/base/format.h"
#include "platform/tsql/session.h"

namespace app {
namespace {

constexpr LONG kMain = ObjectParts::kMain;

void HandOver(const ObjectParts& parts, LONG part, _Recordset* rs) {
  com::Check(parts.object().SetData(part, rs));
  com::Check(parts.object().SetDataRaw(part, rs->Copy()));
}

// Late parts are emptied, because the object may have held another row before.
template <class Source>
void HandOverImmediateParts(const ObjectParts& parts, Source source) {
  for (LONG part = 0; part < parts.size(); ++part) {
    if (part == kMain || parts[part].eLoadMode == lmImmediate) {
      HandOver(parts, part, source(part));
    } else {
      com::Check(parts.object().SetData(part, nullptr));
    }
  }
}

void RequireMainRow(const ObjectParts& parts) {
  if (parts.size() > 0 && parts.Loaded(kMain)->GetRecordCount() == 0) throw ObjectNotFound();
}

}  // namespace

// A new object's rows are copies of the shapes kept, which no statement need go before: the session learns
// first what another has changed in the schema since they were read.
void ObjectReader::New(const ObjectParts& parts) {
  if (parts.size() == 0) return;
  connection_->GetSession().LearnSchemaChanges();
  for (LONG part = 0; part < parts.size(); ++part) {
    if (part == kMain || parts[part].eLoadMode == lmImmediate) {
      HandOverEmpty(parts, part);
    } else {
      com::Check(parts.object().SetData(part, nullptr));
    }
  }

  LONG temporary_id = 0;
  com::Check(parts.object().GetNewID(&temporary_id));
  com::Check(parts.object().SetNewID(temporary_id - 1));
  const _RecordsetPtr main = parts.Loaded(kMain);
  main->AddNew();
  main->PutValue(parts[kMain].bstrKey, temporary_id);
  main->Update();
}

void ObjectReader::Select(const ObjectParts& parts) {
  HandOverImmediateParts(parts,
                         [&](LONG part) { return part == kMain ? Fetched(parts) : Stored(parts, part); });
  RequireMainRow(parts);
}

void ObjectReader::OpenLate(const ObjectParts& parts, LONG part) {
  if (parts.IsNew()) {
    connection_->GetSession().LearnSchemaChanges();
    return HandOverEmpty(parts, part);
  }
  HandOver(parts, part, Stored(parts, part));
}

void ObjectReader::Resynch(const ObjectParts& parts) {
  if (parts.IsNew()) return;
  for (LONG part = 0; part < parts.size(); ++part) {
    if (part == kMain || parts.Loaded(part)) HandOver(parts, part, Stored(parts, part));
  }
  RequireMainRow(parts);
}

CString ObjectReader::Query(const tagDataInfo& info, TextView condition) {
  return base::Format(L"SELECT %ls FROM %ls WHERE %ls ORDER BY %ls", info.bstrFields, info.bstrTable,
                      condition, info.bstrKey);
}

_RecordsetPtr ObjectReader::Open(const tagDataInfo& info, TextView condition, LockTypeEnum lock) const {
  const _RecordsetPtr rs = ado::NewRecordset();
  rs->Open(Query(info, condition), connection_, adOpenStatic, lock);
  return rs;
}

const ObjectReader::Kept& ObjectReader::Shape(const tagDataInfo& info) {
  const ShapeOrder::Views key{info.bstrTable, info.bstrFields};
  const std::uint64_t generation = connection_->GetSession().SchemaGeneration();
  auto kept = FindShape(key);
  if (kept == empty_.end() || kept->second.generation != generation) {
    const _RecordsetPtr shape = Open(info, L"1 = 0");
    // The first search by name readies the look-up of the columns' names, which the copies share: each new
    // object's rows would ready it again.
    shape->FindField(info.bstrKey);
    const _RecordsetPtr none_loaded = Open(info, L"1 = 0", adLockReadOnly);
    // The queries may have brought news of another session's change of the schema.
    const Kept fresh{shape, none_loaded, connection_->GetSession().SchemaGeneration()};
    if (kept == empty_.end()) {
      kept = empty_.emplace(std::pair<CString, CString>(key), fresh).first;
      NoteRecent(kept);
    } else {
      kept->second = fresh;
    }
  }
  return kept->second;
}

ObjectReader::Shapes::iterator ObjectReader::FindShape(const ShapeOrder::Views& key) {
  for (std::size_t i = 0; i < recent_count_; ++i) {
    const Shapes::iterator entry = recent_[i];
    if (TextView(entry->first.first) == key.first && TextView(entry->first.second) == key.second) {
      return entry;
    }
  }
  const Shapes::iterator entry = empty_.find(key);
  if (entry != empty_.end()) NoteRecent(entry);
  return entry;
}

void ObjectReader::NoteRecent(Shapes::iterator entry) {
  recent_count_ = std::min(recent_count_ + 1, kRecent);
  std::shift_right(recent_.begin(), recent_.begin() + recent_count_, 1);
  recent_[0] = entry;
}

void ObjectReader::HandOverEmpty(const ObjectParts& parts, LONG part) {
  const Kept& kept = Shape(parts[part]);
  const _RecordsetPtr rs = kept.shape->Copy();
  rs->PutRefActiveConnection(connection_);
  com::Check(parts.object().SetData(part, rs));
  // A clone of its own, so that what one object's caller does to the recordset, such as closing, filtering or
  // listening to it, no other object sees; the rows, which none can change, stay shared.
  com::Check(parts.object().SetDataRaw(part, kept.none_loaded->Clone()));
}

_RecordsetPtr ObjectReader::Stored(const ObjectParts& parts, LONG part) const {
  return Open(parts[part], parts.Condition(part));
}

// A walk that has read the object's row in this snapshot hands it over. A part with a further condition is
// read, since the rows on hand need not meet it.
_RecordsetPtr ObjectReader::Fetched(const ObjectParts& parts) {
  const tagDataInfo& info = parts[kMain];
  if (info.bstrCondition.empty() && ado::AnyRowsOnHand()) {
    const _RecordsetPtr on_hand =
        ado::ServeRow(connection_, Query(info, parts.Condition(kMain)), adLockBatchOptimistic,
                      Shape(info).shape, info.bstrKey, parts.Context());
    if (on_hand) return on_hand;
  }
  return Stored(parts, kMain);
}

}  // namespace app
