// The events of the transfer, to every sink in the order of connection. A sink's failure is its own.

#include "module/openingbalance/object/bilans_otwarcia.h"

#include <vector>

namespace {

// A copy, because a sink may disconnect while it handles an event.
template <class Sinks>
std::vector<com::Ptr<IPrzenoszenieBOEvents>> Connected(const Sinks& sinks) {
  std::vector<com::Ptr<IPrzenoszenieBOEvents>> connected;
  for (const auto& [cookie, sink] : sinks) connected.push_back(sink);
  return connected;
}

}  // namespace

HRESULT CCoBilansOtwarcia::Advise(const IID& events, IUnknown* sink, ULONG* cookie) {
  if (!sink || !cookie) return E_POINTER;
  if (events != IPrzenoszenieBOEvents::kIid) return CONNECT_E_NOCONNECTION;
  auto typed = com::Query<IPrzenoszenieBOEvents>(sink);
  if (!typed) return CONNECT_E_CANNOTCONNECT;
  *cookie = ++last_cookie_;
  sinks_.emplace(*cookie, std::move(typed));
  return S_OK;
}

HRESULT CCoBilansOtwarcia::Unadvise(ULONG cookie) {
  return sinks_.erase(cookie) ? S_OK : CONNECT_E_NOCONNECTION;
}

void CCoBilansOtwarcia::FireMessage(TextView text) {
  for (const auto& sink : Connected(sinks_)) com::Ignore(sink->Message(text));
}

void CCoBilansOtwarcia::FirePercent(LONG percent) {
  for (const auto& sink : Connected(sinks_)) com::Ignore(sink->Percent(percent));
}

void CCoBilansOtwarcia::FireStartProgress() {
  for (const auto& sink : Connected(sinks_)) com::Ignore(sink->StartProgress());
}

void CCoBilansOtwarcia::FireFinishProgress() {
  for (const auto& sink : Connected(sinks_)) com::Ignore(sink->FinishProgress());
}

void CCoBilansOtwarcia::FireStart(TextView text) {
  for (const auto& sink : Connected(sinks_)) com::Ignore(sink->Start(text));
}

void CCoBilansOtwarcia::FireFinish(TextView text) {
  for (const auto& sink : Connected(sinks_)) com::Ignore(sink->Finish(text));
}
