#pragma once

#include "app/instance/factory/id_source.h"
#include "app/instance/factory/object_parts.h"

namespace app {

// The factory's share of saving and of deleting a data object; see IFlgDataFactory. Each is atomic even when
// nobody has opened a transaction. Failures are raised.
void InsertObject(_Connection* connection, IdSource& ids, const ObjectParts& parts);
void UpdateObject(_Connection* connection, IdSource& ids, const ObjectParts& parts);
void DeleteObject(_Connection* connection, const ObjectParts& parts);

}  // namespace app
