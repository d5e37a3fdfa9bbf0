#include <algorithm>

#include "app/instance/instance.h"
#include "platform/base/format.h"
#include "platform/tessaran/value_text.h"

namespace app {

class Instance::ViewHost final : public com::Implements<IFlgWnd, IFlgInstanceSwitch> {
 public:
  explicit ViewHost(Instance* instance) : instance_(instance) {}

  HRESULT GetWindow(HWND* window) override {
    return com::Guarded([&] { return com::Store(window, instance_->presenter().CurrentWindow()); });
  }

  HRESULT Switch(bool on) override {
    return com::Guarded([&] { instance_->Switch(on); });
  }

 private:
  com::Ptr<Instance> instance_;
};

HRESULT Instance::ShowMessage(TextView caption, TextView text, HWND owner) {
  return ShowMessageWithDetails(caption, text, {}, owner);
}

HRESULT Instance::ShowMessageWithDetails(TextView caption, TextView text, TextView details, HWND owner) {
  return com::Guarded([&] {
    presenter().ShowMessage({CString(caption), CString(text), CString(details), owner});
  });
}

HRESULT Instance::GetViewHost(com::Ptr<IFlgWnd>* window) {
  return com::Guarded([&] { return com::Store(window, com::Make<ViewHost>(this)); });
}

HRESULT Instance::SetCaption(TextView caption) {
  return com::Guarded([&] { presenter().SetCaption(caption); });
}

HRESULT Instance::LogChange(TextView text, const CLSID& clsid, const Variant& parameter) {
  return com::Guarded([&] {
    const CString detail = parameter.IsObject() ? CString() : VariantToStr(parameter);
    presenter().Log(base::Format(L"%ls: %ls %ls", text, clsid.ToText(), detail));
  });
}

HRESULT Instance::LogException(TextView text, HRESULT code, const IID& iid, TextView description) {
  return com::Guarded([&] {
    presenter().Log(
        base::Format(L"%ls: 0x%08X %ls %ls", text, static_cast<ULONG>(code), iid.ToText(), description));
  });
}

HRESULT Instance::NotifyObjectEvent(const CLSID& clsid, ObjectChange change, const Variant& id) {
  if (!HasSinks()) return S_OK;
  return com::Guarded([&] {
    if (!HoldsNotices()) {
      const com::ErrorInfoKeeper keeper;
      for (const auto& sink : Sinks()) com::Ignore(sink->OnObjectEvent(clsid, change, id));
    } else if (std::ranges::find(held_notices_, clsid) == held_notices_.end()) {
      held_notices_.push_back(clsid);
    }
  });
}

void Instance::SendHeldNotices() {
  if (HoldsNotices()) return;
  for (const CLSID& clsid : std::exchange(held_notices_, {})) {
    com::Ignore(NotifyObjectEvent(clsid, ObjectChange::kRefresh, Variant::Null()));
  }
}

void Instance::Switch(bool on) {
  if (!on) {
    if (switched_off_++ == 0) presenter().EnableInput(false);
  } else if (switched_off_ > 0 && --switched_off_ == 0) {
    presenter().EnableInput(true);
    SendHeldNotices();
  }
}

template <class Change>
HRESULT Instance::ChangeProgress(Change change) {
  if (progress_.empty()) return S_FALSE;
  return com::Guarded([&] {
    change(progress_.back());
    presenter().ShowProgress(progress_.back());
  });
}

HRESULT Instance::Begin() {
  return com::Guarded([this] { presenter().ShowProgress(progress_.emplace_back()); });
}

HRESULT Instance::End() {
  if (progress_.empty()) return S_FALSE;
  progress_.pop_back();
  return com::Guarded([this] {
    if (!progress_.empty()) return presenter().ShowProgress(progress_.back());
    presenter().HideProgress();
    SendHeldNotices();
  });
}

HRESULT Instance::BeginStage(TextView text, LONG lower, LONG upper) {
  return ChangeProgress(
      [&](ProgressState& state) { state = {state.title, CString(text), lower, upper, lower, {}}; });
}

HRESULT Instance::SetPosition(LONG position) {
  return ChangeProgress([&](ProgressState& state) { state.position = position; });
}

HRESULT Instance::EndStage() {
  return ChangeProgress([](ProgressState& state) {
    state.stage.reset();
    state.message.clear();
    state.position = state.upper;
  });
}

HRESULT Instance::SetTitle(TextView title) {
  return ChangeProgress([&](ProgressState& state) { state.title = title; });
}

HRESULT Instance::ClearTitle() { return SetTitle({}); }

HRESULT Instance::SetMessage(TextView text) {
  return ChangeProgress([&](ProgressState& state) { state.message = text; });
}

}  // namespace app
