#pragma once

#include <array>
#include <map>
#include <utility>

#include "app/instance/factory/object_parts.h"

namespace app {

// Hands data objects their recordsets; see IFlgDataFactory. Failures are raised.
class ObjectReader {
 public:
  explicit ObjectReader(_ConnectionPtr connection) : connection_(std::move(connection)) {}

  void New(const ObjectParts& parts);
  void Select(const ObjectParts& parts);
  void OpenLate(const ObjectParts& parts, LONG part);
  void Resynch(const ObjectParts& parts);

 private:
  static CString Query(const tagDataInfo& info, TextView condition);
  _RecordsetPtr Open(const tagDataInfo& info, TextView condition,
                     LockTypeEnum lock = adLockBatchOptimistic) const;
  // Two empty results and the schema generation of the session that they were read in.
  struct Kept {
    // Copied for the rows of each new object.
    _RecordsetPtr shape;
    // The rows "as loaded" of every new object: none. Read-only, so that the objects' clones can share them.
    _RecordsetPtr none_loaded;
    std::uint64_t generation = 0;
  };

  // Those kept for the part's table and columns.
  const Kept& Shape(const tagDataInfo& info);
  // A new object's part, with no rows yet.
  void HandOverEmpty(const ObjectParts& parts, LONG part);
  _RecordsetPtr Stored(const ObjectParts& parts, LONG part) const;
  // The main part's row, from the rows on hand where they have it.
  _RecordsetPtr Fetched(const ObjectParts& parts);

  // Table and column list; found without making their texts.
  struct ShapeOrder {
    using is_transparent = void;
    using Views = std::pair<TextView, TextView>;
    static Views ViewsOf(const Views& key) { return key; }
    static Views ViewsOf(const std::pair<CString, CString>& key) { return {key.first, key.second}; }
    bool operator()(const auto& a, const auto& b) const { return ViewsOf(a) < ViewsOf(b); }
  };

  _ConnectionPtr connection_;
  // By table and column list. A new object gets copies of these and reads no rows, until a definition
  // changes, also in another session: a table made anew may have other columns, or wider ones. Only the
  // session's look at the schema's version goes first, which asks the database unless a transaction that
  // holds the writer lock has asked already.
  using Shapes = std::map<std::pair<CString, CString>, Kept, ShapeOrder>;
  Shapes empty_;
  // The entries found last, most recent first: the parts of the kind of object being made, whose table and
  // columns each match exactly, or mostly differ in length.
  static constexpr std::size_t kRecent = 4;
  std::array<Shapes::iterator, kRecent> recent_{};
  std::size_t recent_count_ = 0;

  Shapes::iterator FindShape(const ShapeOrder::Views& key);
  void NoteRecent(Shapes::iterator entry);
};

}  // namespace app
