#include "module/host/svc_app.h"

namespace {

// Starts when the module is loaded and ends when it is unloaded.
class CBorvalinApp : public CFlgSvcApp {
 public:
  CBorvalinApp() : CFlgSvcApp(L"Borvalin") { InitInstance(); }
  ~CBorvalinApp() { ExitInstance(); }
};

const CBorvalinApp application;

}  // namespace
