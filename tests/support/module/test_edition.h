#pragma once

#include "platform/com/object.h"
#include "platform/tessaran/interfaces/data_factory.h"

namespace test {

// The real host's data factory in another edition of the program: one that also has the marker interfaces
// `Markers`, or that lacks the interface `lacking`.
template <class... Markers>
class EditionFactory : public com::Implements<IFlgDataFactory, Markers...> {
 public:
  explicit EditionFactory(IFlgDataFactory* real, std::optional<IID> lacking = {})
      : real_(real), lacking_(lacking) {}

  HRESULT QueryInterface(const IID& iid, void** object) override {
    const HRESULT own = com::Object::QueryInterface(iid, object);
    return SUCCEEDED(own) || iid == lacking_ ? own : real_->QueryInterface(iid, object);
  }

  HRESULT New(IFlgDataSetup* object) override { return real_->New(object); }
  HRESULT Select(IFlgDataSetup* object) override { return real_->Select(object); }
  HRESULT OpenLate(IFlgDataSetup* object, LONG part) override { return real_->OpenLate(object, part); }
  HRESULT Resynch(IFlgDataSetup* object) override { return real_->Resynch(object); }
  HRESULT Insert(IFlgDataSetup* object) override { return real_->Insert(object); }
  HRESULT Update(IFlgDataSetup* object) override { return real_->Update(object); }
  HRESULT Delete(IFlgDataSetup* object) override { return real_->Delete(object); }
  HRESULT GetActiveConnection(_ConnectionPtr* out) override { return real_->GetActiveConnection(out); }
  HRESULT GetSelectConnection(_ConnectionPtr* out) override { return real_->GetSelectConnection(out); }
  HRESULT GetNewConnection(_ConnectionPtr* out) override { return real_->GetNewConnection(out); }
  HRESULT GetConnection(FlgConnType type, _ConnectionPtr* out) override {
    return real_->GetConnection(type, out);
  }
  HRESULT GetNewIdFor(TextView table, LONG count, LONG* first_id) override {
    return real_->GetNewIdFor(table, count, first_id);
  }

 private:
  IFlgDataFactoryPtr real_;
  std::optional<IID> lacking_;
};

}  // namespace test
