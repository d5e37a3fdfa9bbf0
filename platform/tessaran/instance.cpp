#include "platform/tessaran/instance.h"

#include <pugixml.hpp>

namespace {

constexpr LONG kFlagNumbers = 10;

struct ProcessState {
  IFlgInstance* instance = nullptr;
  bool modal_lock = false;
  HWND modal_window = nullptr;
  LONG color_schema = 0;
};

ProcessState process;

// Reads a value through the getter of one of the host's interfaces.
template <class Interface, class Value>
Value Ask(IUnknown* host, HRESULT (Interface::*getter)(Value*)) {
  Value value{};
  com::Check((*com::Query<Interface>(host).*getter)(&value));
  return value;
}

}  // namespace

IFlgInstancePtr CRtInstance::GetInstance() {
  com::Require(process.instance, E_POINTER);
  return process.instance;
}

IFlgInstancePtr CRtInstance::GetInstanceNoAssert() { return process.instance; }

IFlgDataFactoryPtr CRtInstance::GetDataFactory() { return DataFactoryOf(process.instance); }

_ConnectionPtr CRtInstance::GetConnection() { return ActiveConnection(process.instance); }

_ConnectionPtr CRtInstance::GetConnectionSelect() { return SelectConnection(process.instance); }

bool CRtInstance::IsERP() { return com::Query<IFlgErpProduct>(process.instance) != nullptr; }

LONG CRtInstance::LiczbaFlag() { return kFlagNumbers; }

LONG CRtInstance::GetGridRefreshInfoTime() {
  pugi::xml_node grid;
  if (!process.instance || FAILED(process.instance->QueryConfig(L"/cfg/grid", &grid)))
    return kRefreshTimeNotSet;
  return grid.attribute("refresh_info_time").as_int(kRefreshTimeNotSet);
}

void CRtInstance::SetModalLock(bool locked, HWND window) {
  process.modal_lock = locked;
  process.modal_window = window;
}

bool CRtInstance::IsModalLock() { return process.modal_lock; }

HWND CRtInstance::GetModalHWND() { return process.modal_window; }

void CRtInstance::SetColorSchema(LONG schema) { process.color_schema = schema; }

LONG CRtInstance::GetColorSchema() { return process.color_schema; }

RunningInstance::RunningInstance(IFlgInstancePtr instance)
    : instance_(std::move(instance)), former_(std::exchange(process.instance, instance_.get())) {}

RunningInstance::~RunningInstance() { process.instance = former_; }

IFlgInstancePtr GetInstanceOrDefault(IFlgInstance* instance) {
  return instance ? IFlgInstancePtr(instance) : CRtInstance::GetInstance();
}

IFlgDataFactoryPtr DataFactoryOf(IUnknown* host) {
  IFlgDataFactoryPtr factory = com::Query<IFlgDataFactory>(host);
  com::Require(factory, E_POINTER);
  return factory;
}

IFlgInstancePtr InstanceOf(IUnknown* host) {
  IFlgInstancePtr instance = com::Query<IFlgInstance>(host);
  com::Require(instance, E_POINTER);
  return instance;
}

_ConnectionPtr ActiveConnection(IUnknown* host) { return Ask(host, &IFlgDataFactory::GetActiveConnection); }

_ConnectionPtr SelectConnection(IUnknown* host) { return Ask(host, &IFlgDataFactory::GetSelectConnection); }

_ConnectionPtr LockConnection(IUnknown* host) {
  _ConnectionPtr connection;
  com::Check(DataFactoryOf(host)->GetConnection(ctLock, &connection));
  return connection;
}

LONG NewIdFor(IUnknown* host, TextView table, LONG count) {
  LONG first = 0;
  com::Check(DataFactoryOf(host)->GetNewIdFor(table, count, &first));
  return first;
}

LONG CurrentUserId(IUnknown* host) { return Ask(host, &IFlgSessionInfo::GetUserId); }

CString CurrentUserName(IUnknown* host) { return Ask(host, &IFlgSessionInfo::GetUserName); }

LONG CurrentFiscalYear(IUnknown* host) { return Ask(host, &IKalvero::get_IdRokuObrotowego); }

_RecordsetPtr HostTable(IUnknown* host, LONG table) {
  _RecordsetPtr rs;
  com::Check(InstanceOf(host)->OpenHostTable(table, &rs));
  return rs;
}

HWND CurrentWindow(IUnknown* host) { return WindowOf(Ask(host, &IFlgInstance::GetViewHost)); }

void NotifyRefresh(IUnknown* host, const CLSID& clsid) {
  if (const IFlgInstancePtr instance = com::Query<IFlgInstance>(host)) {
    com::Ignore(instance->NotifyObjectEvent(clsid, ObjectChange::kRefresh, Variant::Null()));
  }
}

class ObjectEventSubscription::Sink : public com::Implements<IFlgObjectEvents> {
 public:
  explicit Sink(Handler handler) : handler_(std::move(handler)) {}

  // A notice that is already on its way may still arrive after the subscription has ended.
  void Mute() { muted_ = true; }

  HRESULT OnObjectEvent(const CLSID& clsid, ObjectChange change, const Variant& id) override {
    return com::Guarded([&] {
      if (!muted_) handler_(clsid, change, id);
    });
  }

 private:
  Handler handler_;
  bool muted_ = false;
};

ObjectEventSubscription::ObjectEventSubscription(IUnknown* host, Handler handler)
    : sink_(com::Make<Sink>(std::move(handler))), connection_(host, IFlgObjectEvents::kIid, sink_) {}

ObjectEventSubscription::~ObjectEventSubscription() { sink_.get()->Mute(); }
