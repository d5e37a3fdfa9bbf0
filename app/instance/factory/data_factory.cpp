#include "app/instance/factory/data_factory.h"

#include "app/instance/factory/object_writer.h"

namespace app {

HRESULT DataFactory::New(IFlgDataSetup* object) {
  return com::Guarded([&] { session().reader().New(ObjectParts(object)); });
}

HRESULT DataFactory::Select(IFlgDataSetup* object) {
  return com::Guarded([&] { session().reader().Select(ObjectParts(object)); });
}

HRESULT DataFactory::OpenLate(IFlgDataSetup* object, LONG part) {
  return com::Guarded([&] { session().reader().OpenLate(ObjectParts(object), part); });
}

HRESULT DataFactory::Resynch(IFlgDataSetup* object) {
  return com::Guarded([&] { session().reader().Resynch(ObjectParts(object)); });
}

HRESULT DataFactory::Insert(IFlgDataSetup* object) {
  return com::Guarded([&] { InsertObject(session().active(), session().ids(), ObjectParts(object)); });
}

HRESULT DataFactory::Update(IFlgDataSetup* object) {
  return com::Guarded([&] { UpdateObject(session().active(), session().ids(), ObjectParts(object)); });
}

HRESULT DataFactory::Delete(IFlgDataSetup* object) {
  return com::Guarded([&] {
    const ObjectParts parts(object);
    // An object may be deleted by its id alone, but its hooks and the audit log need its rows.
    if (parts.size() > 0 && !parts.Loaded(ObjectParts::kMain)) session().reader().Select(parts);
    DeleteObject(session().active(), parts);
  });
}

HRESULT DataFactory::GetActiveConnection(_ConnectionPtr* connection) {
  return GetConnection(ctPrimary, connection);
}

HRESULT DataFactory::GetSelectConnection(_ConnectionPtr* connection) {
  return GetConnection(ctList, connection);
}

HRESULT DataFactory::GetConnection(FlgConnType type, _ConnectionPtr* connection) {
  return com::Guarded([&] {
    switch (type) {
      case ctPrimary:
      case ctIdent:
        return com::Store(connection, session().active());
      case ctLock:
        return com::Store(connection, session().LockConnection());
      case ctList:
        return com::Store(connection, session().select());
    }
    return E_INVALIDARG;
  });
}

HRESULT DataFactory::GetNewConnection(_ConnectionPtr* connection) {
  return com::Guarded([&] { return com::Store(connection, session().NewConnection()); });
}

HRESULT DataFactory::GetNewIdFor(TextView table, LONG count, LONG* first_id) {
  return com::Guarded([&] {
    com::Require(first_id, E_POINTER);
    *first_id = session().ids().Reserve(table, count);
  });
}

CompanySession& DataFactory::session() const {
  com::Require(session_, CO_E_OBJNOTCONNECTED);
  return *session_;
}

}  // namespace app
