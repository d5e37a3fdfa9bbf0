#include "tests/support/module/test_frame.h"

#include "platform/tessaran/windows/service_route.h"

namespace test {

HRESULT Frame::Site::SetMenu(const ui::Menu& given) {
  menu = given;
  return com::Guarded([this] { frame_.SetMenu(menu); });
}

HRESULT Frame::Site::SetTools(const ui::Menu& given) {
  tools = given;
  return com::Guarded([this] { frame_.SetToolBar(tools); });
}

HRESULT Frame::Site::OpenService(const CLSID& clsid, const Variant& parameter) {
  opened.emplace_back(clsid, parameter);
  return S_OK;
}

Frame::Frame() { Create(L"Test", ui::Column({ui::Slot(kWorkAreaId).Grow()}), {1000, 600}); }

Frame::~Frame() { Unload(); }

void Frame::Open(IUnknown* service, IUnknown* instance, LONG module_id) {
  Unload();
  com::Check(com::Demand<IFlgService>(service)->Init(instance, {}));
  com::Check(com::Demand<IErpService>(service)->SetModuleId(module_id));
  service_ = com::Demand<IFlgServiceView>(service);
  com::Check(service_->Load(site_, instance));
  com::Check(service_->Activate());
  WindowOf(service_)->SetFocus();
}

void Frame::Unload() {
  if (const auto service = std::exchange(service_, nullptr)) com::Ignore(service->Unload());
}

bool Frame::OnCmdMsg(UINT id, CCmdUI* update) {
  return CFrameWnd::OnCmdMsg(id, update) || RouteToService(service_, id, update);
}

}  // namespace test
