#pragma once

#include <map>
#include <set>
#include <vector>

#include "app/components/userobjects/user_object.h"

namespace app {

// The positions of one grid of positions of a user-defined object: objects of the grid's position definition,
// each a row of the grid's rows, which are saved and deleted with their holder. Failures are raised, except
// through the interface.
class FoPositions : public com::Implements<IFoPositions> {
 public:
  FoPositions(FoObject& holder, FoFieldPtr grid);

  // The position definition, kept alive with its grid field.
  FoDefinitionPtr definition() const;
  _Recordset* rows() const { return rows_; }
  // Positions whose objects are alive, for the host's changes to reach them.
  std::vector<com::Ptr<FoObject>> LivingPositions() const;

  // The holder's fields of those names have changed: the positions' fields that name them are computed anew,
  // and each row takes what changed in its position.
  void FollowHolderChange(const std::set<CString>& fields);

  // Whether the rows hold changes that were not written.
  bool HasUnsavedRows() const;
  // Gives new rows their ids, ties every row to the host and writes them.
  void Save(LONG host_id, LONG host_type);
  // Every stored position of the host.
  void DeleteAll(LONG host_id, LONG host_type);

  HRESULT GetPosition(LONG key, com::Ptr<IFoObject>* position) override;
  HRESULT TakeOver(IFoObject* position) override;
  HRESULT NewPosition(com::Ptr<IFoObject>* position) override;
  HRESULT SetRows(_Recordset* rows) override;

 private:
  com::Ptr<FoObject> MakePosition();
  FoObject& holder() const;

  com::Weak<FoObject> holder_;
  FoFieldPtr grid_;
  _RecordsetPtr rows_;
  std::map<LONG, com::Ptr<FoObject>> fetched_;
  std::vector<com::Ptr<FoObject>> taken_;
  LONG last_temporary_key_ = 0;
};

}  // namespace app
