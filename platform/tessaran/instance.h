#pragma once

#include <functional>

#include "platform/com/connection_point.h"
#include "platform/tessaran/interfaces/data_factory.h"
#include "platform/tessaran/interfaces/instance.h"
#include "platform/tessaran/interfaces/markers.h"

// The running instance, for code that was handed none. Without one, whatever needs it raises E_POINTER.
class CRtInstance {
 public:
  static constexpr LONG kRefreshTimeNotSet = -2;

  static IFlgInstancePtr GetInstance();
  // Empty when no instance is running.
  static IFlgInstancePtr GetInstanceNoAssert();
  static IFlgDataFactoryPtr GetDataFactory();
  static _ConnectionPtr GetConnection();
  static _ConnectionPtr GetConnectionSelect();

  // Whether an instance is running and is an IFlgErpProduct.
  static bool IsERP();
  // How many flag numbers a list can show.
  static LONG LiczbaFlag();
  // Seconds, from the attribute `refresh_info_time` of /cfg/grid in the run-time configuration.
  static LONG GetGridRefreshInfoTime();

  // While the lock is set, `window` is the only one that the user may work in.
  static void SetModalLock(bool locked, HWND window);
  static bool IsModalLock();
  static HWND GetModalHWND();

  static void SetColorSchema(LONG schema);
  static LONG GetColorSchema();
};

// Makes an instance the running one for as long as it lives; then the former one runs again.
class RunningInstance {
 public:
  explicit RunningInstance(IFlgInstancePtr instance);
  RunningInstance(const RunningInstance&) = delete;
  RunningInstance& operator=(const RunningInstance&) = delete;
  ~RunningInstance();

 private:
  IFlgInstancePtr instance_;
  IFlgInstance* former_;
};

// `instance`, or the running one when it is null.
IFlgInstancePtr GetInstanceOrDefault(IFlgInstance* instance);

// `host` is any interface of the instance, usually IFlgDataFactory or IFlgInstance. These raise their
// failures: E_POINTER when there is no host or it lacks the interface that is needed.
IFlgDataFactoryPtr DataFactoryOf(IUnknown* host);
IFlgInstancePtr InstanceOf(IUnknown* host);
_ConnectionPtr ActiveConnection(IUnknown* host);
_ConnectionPtr SelectConnection(IUnknown* host);
_ConnectionPtr LockConnection(IUnknown* host);
// The first of `count` new ids.
LONG NewIdFor(IUnknown* host, TextView table, LONG count = 1);
LONG CurrentUserId(IUnknown* host);
CString CurrentUserName(IUnknown* host);
// kNoId while the company has no fiscal year.
LONG CurrentFiscalYear(IUnknown* host);
_RecordsetPtr HostTable(IUnknown* host, LONG table);
// The window that the user works in; null in a program without windows.
HWND CurrentWindow(IUnknown* host);

// Tells the windows that any objects of the class may have changed. Failures are dropped.
void NotifyRefresh(IUnknown* host, const CLSID& clsid);

// Hears the instance's change notices for as long as it lives. A handler may end its own subscription or any
// other; what it raises is dropped.
class ObjectEventSubscription {
 public:
  using Handler = std::function<void(const CLSID& clsid, ObjectChange change, const Variant& id)>;

  ObjectEventSubscription(IUnknown* host, Handler handler);
  ~ObjectEventSubscription();

 private:
  class Sink;

  com::Ptr<Sink> sink_;
  com::EventConnection connection_;
};
