#pragma once

#include "platform/com/object.h"
#include "platform/tessaran/interfaces/frame.h"
#include "platform/tessaran/interfaces/service.h"
#include "platform/ui/frame.h"

namespace test {

// A host's main window for one service. Make it after the test::User.
class Frame : public CFrameWnd {
 public:
  // What the service sees of the window, and what it handed over.
  class Site : public com::Implements<IFlgWnd, IFlgMenuHost, IFlgServiceHost> {
   public:
    explicit Site(Frame& frame) : frame_(frame) {}

    HRESULT GetWindow(HWND* window) override { return com::Store(window, &frame_); }
    HRESULT SetMenu(const ui::Menu& given) override;
    HRESULT SetTools(const ui::Menu& given) override;
    HRESULT OpenService(const CLSID& clsid, const Variant& parameter) override;

    ui::Menu menu;
    ui::Menu tools;
    std::vector<std::pair<CLSID, Variant>> opened;

   private:
    Frame& frame_;
  };

  Frame();
  ~Frame() override;

  // Init, SetModuleId, Load and Activate, after which the view has the focus. Failures are raised. A service
  // that was open is unloaded first.
  void Open(IUnknown* service, IUnknown* instance, LONG module_id = 0);
  void Unload();

  Site& site() const { return *site_; }
  bool OnCmdMsg(UINT id, CCmdUI* update) override;

 private:
  com::Ptr<Site> site_ = com::Make<Site>(*this);
  com::Ptr<IFlgServiceView> service_;
};

}  // namespace test
