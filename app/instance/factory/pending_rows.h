#pragma once

#include <map>
#include <vector>

#include "app/instance/factory/id_source.h"
#include "app/instance/factory/save_undo.h"

namespace app {

// The unsaved rows of an object's loaded parts, whatever the recordsets' filters hide. Failures are raised.
class PendingRows {
 public:
  PendingRows(const ObjectParts& parts, SaveUndo& undo);

  // In keys, and in the links between parts; then the undo remembers the rows.
  void ReplaceTemporaryIds(IdSource& ids);
  // Sends the rows to the database; afterwards nothing is pending.
  void Write(_Connection* connection);
  // Makes the rows as they were written the object's rows "as loaded".
  void PublishAsLoaded() const;

  // Null when the main part is not loaded.
  Variant MainKey() const;

 private:
  struct Part {
    _RecordsetPtr rs;
    std::vector<ado::RowId> pending;
    // The real id for each temporary one.
    std::map<LONG, LONG> new_ids;
    _RecordsetPtr as_written;
  };

  void ReplaceKeys(LONG number, IdSource& ids);
  void ReplaceLinks(Part& holder, TextView column, const Part& target);
  void LinkToMainRow(LONG number);
  void WriteRows(_Connection* connection, LONG number, bool deleted);
  // SetValue, with the value replaced left with the undo.
  void Replace(const Part& part, ado::RowId row, LONG column, const Variant& value);

  const ObjectParts& infos_;
  SaveUndo& undo_;
  std::vector<Part> parts_;
};

}  // namespace app
