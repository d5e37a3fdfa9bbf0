#include "platform/tessaran/windows/service_route.h"

#include "platform/com/object.h"

namespace {

class CommandState : public com::Implements<IFlgCmdUI, IFlgCmdUIRefusal> {
 public:
  explicit CommandState(CCmdUI& state) : state_(state) {}

  HRESULT SetCheck(bool checked) override {
    return com::Guarded([&] { state_.SetCheck(checked); });
  }
  HRESULT SetRadio(bool chosen) override {
    return com::Guarded([&] { state_.SetRadio(chosen); });
  }
  HRESULT Enable(bool enabled) override {
    return com::Guarded([&] { state_.Enable(enabled); });
  }
  HRESULT SetText(TextView text) override {
    return com::Guarded([&] { state_.SetText(text); });
  }
  HRESULT Refuse() override {
    return com::Guarded([&] { state_.Refuse(); });
  }

 private:
  CCmdUI& state_;
};

}  // namespace

bool RouteToService(IFlgServiceView* service, UINT id, CCmdUI* update) {
  if (!WindowOf(service)) return false;
  const com::Ptr<IFlgServiceView> held = service;
  if (!update) return com::Check(held->ExecCommand(id, false));
  if (held->UpdateCommand(id, com::Make<CommandState>(*update)) == S_OK) return true;
  if (held->ExecCommand(id, true) != S_OK) return false;
  update->Enable(true);
  return true;
}
