#pragma once

#include "platform/tessaran/instance.h"

// Where the chart's queries get their database from. A class of queries derives from ChartSource, and one of
// the templates below completes it.
class ChartSource {
 public:
  virtual _ConnectionPtr GetConnection() const = 0;
  virtual IFlgDataFactoryPtr GetDataFactory() const = 0;

 protected:
  ~ChartSource() = default;
};

// Keeps the connection that the factory has now. The factory may be null.
template <class Queries>
class OverDataFactory : public Queries {
 public:
  explicit OverDataFactory(IFlgDataFactory* factory) : factory_(factory) {
    if (factory) com::Ignore(factory->GetActiveConnection(&connection_));
  }

  _ConnectionPtr GetConnection() const override { return connection_; }
  IFlgDataFactoryPtr GetDataFactory() const override { return factory_; }

 private:
  _ConnectionPtr connection_;
  IFlgDataFactoryPtr factory_;
};

// Asks the instance that is running at the time of each query.
template <class Queries>
class OverRunningInstance : public Queries {
 public:
  _ConnectionPtr GetConnection() const override { return CRtInstance::GetConnection(); }
  IFlgDataFactoryPtr GetDataFactory() const override { return CRtInstance::GetDataFactory(); }
};
