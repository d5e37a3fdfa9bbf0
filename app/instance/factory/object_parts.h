#pragma once

#include <vector>

#include <boost/container/small_vector.hpp>

#include "platform/tessaran/interfaces/data.h"

namespace app {

// A data object as the factory sees it: its table of parts, and the SQL that finds their rows. It is made for
// one call. Failures are raised.
class ObjectParts {
 public:
  static constexpr LONG kMain = 0;

  explicit ObjectParts(IFlgDataSetup* object);

  IFlgDataSetup& object() const { return *object_; }
  LONG size() const { return static_cast<LONG>(infos_.size()); }
  const tagDataInfo& operator[](LONG part) const;

  Variant Context() const;
  bool IsNew() const;
  // Null for a late part that has not been read.
  _RecordsetPtr Loaded(LONG part) const;

  // Whether it is the parent's row that holds the link to this part.
  bool IsLinkedFromParent(LONG part) const { return part != kMain && (*this)[part].eJoinMode == jmLeft; }
  // All parts, each after those whose keys its rows refer to.
  std::vector<LONG> InWritingOrder() const;

  // The condition on the part's table that the stored rows of the object in the context meet.
  CString Condition(LONG part) const;

 private:
  void AppendInWritingOrder(LONG part, std::vector<LONG>& order) const;
  CString LinkCondition(LONG part) const;

  com::Ptr<IFlgDataSetup> object_;
  // Asked for at the first Loaded.
  mutable com::Ptr<IFlgDataSet> data_;
  // A data object has a few parts, and one of these is made for each call of the factory.
  boost::container::small_vector<const tagDataInfo*, 4> infos_;
};

// The failure for a row that the database does not have.
_com_error ObjectNotFound();

}  // namespace app
