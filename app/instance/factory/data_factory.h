#pragma once

#include <memory>

#include "app/instance/company_session.h"
#include "platform/com/object.h"
#include "platform/tessaran/interfaces/data_factory.h"

namespace app {

// The database half of the host object.
class DataFactory : public com::Implements<IFlgDataFactory> {
 public:
  HRESULT New(IFlgDataSetup* object) override;
  HRESULT Select(IFlgDataSetup* object) override;
  HRESULT OpenLate(IFlgDataSetup* object, LONG part) override;
  HRESULT Resynch(IFlgDataSetup* object) override;
  HRESULT Insert(IFlgDataSetup* object) override;
  HRESULT Update(IFlgDataSetup* object) override;
  HRESULT Delete(IFlgDataSetup* object) override;

  HRESULT GetActiveConnection(_ConnectionPtr* connection) override;
  HRESULT GetSelectConnection(_ConnectionPtr* connection) override;
  HRESULT GetConnection(FlgConnType type, _ConnectionPtr* connection) override;
  HRESULT GetNewConnection(_ConnectionPtr* connection) override;
  HRESULT GetNewIdFor(TextView table, LONG count, LONG* first_id) override;

 protected:
  explicit DataFactory(std::unique_ptr<CompanySession> session) : session_(std::move(session)) {}

  // Raises CO_E_OBJNOTCONNECTED once the session has ended.
  CompanySession& session() const;
  void EndSession() { session_.reset(); }

 private:
  std::unique_ptr<CompanySession> session_;
};

}  // namespace app
