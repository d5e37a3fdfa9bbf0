#pragma once

#include <map>
#include <vector>

#include "platform/com/object.h"

// An object that fires events at the sinks connected to it.
struct IConnectionPointContainer : com::Interface<"{B196B284-BAB4-101A-B69C-00AA00341D07}"> {
  // CONNECT_E_NOCONNECTION when the object has no such events, CONNECT_E_CANNOTCONNECT when the sink
  // does not implement them.
  virtual HRESULT Advise(const IID& events, IUnknown* sink, ULONG* cookie) = 0;
  virtual HRESULT Unadvise(ULONG cookie) = 0;
};

namespace com {

// Adds a connection point for the interface `Events` to `Base`, an object class.
template <class Events, class Base = Object>
class EventSource : public Extends<Base, IConnectionPointContainer> {
 public:
  using Extends<Base, IConnectionPointContainer>::Extends;

  HRESULT Advise(const IID& events, IUnknown* sink, ULONG* cookie) override {
    if (!sink || !cookie) return E_POINTER;
    if (events != Events::kIid) return CONNECT_E_NOCONNECTION;
    Ptr<Events> typed = Query<Events>(sink);
    if (!typed) return CONNECT_E_CANNOTCONNECT;
    *cookie = ++last_cookie_;
    sinks_.emplace(*cookie, std::move(typed));
    return S_OK;
  }

  HRESULT Unadvise(ULONG cookie) override { return sinks_.erase(cookie) ? S_OK : CONNECT_E_NOCONNECTION; }

 protected:
  bool HasSinks() const { return !sinks_.empty(); }
  // In order of connection. A copy, because a sink may disconnect while it handles an event.
  std::vector<Ptr<Events>> Sinks() const {
    std::vector<Ptr<Events>> sinks;
    for (const auto& [cookie, sink] : sinks_) sinks.push_back(sink);
    return sinks;
  }

 private:
  std::map<ULONG, Ptr<Events>> sinks_;
  ULONG last_cookie_ = 0;
};

// Keeps a sink connected for as long as it lives.
class EventConnection {
 public:
  EventConnection(IUnknown* source, const IID& events, IUnknown* sink)
      : source_(Demand<IConnectionPointContainer>(source)) {
    Check(source_->Advise(events, sink, &cookie_));
  }
  EventConnection(const EventConnection&) = delete;
  EventConnection& operator=(const EventConnection&) = delete;
  ~EventConnection() { Ignore(source_->Unadvise(cookie_)); }

 private:
  Ptr<IConnectionPointContainer> source_;
  ULONG cookie_ = 0;
};

}  // namespace com
