#pragma once

#include <memory>
#include <optional>

#include "app/instance/presenter.h"
#include "platform/tessaran/instance.h"
#include "platform/tsql/session.h"

namespace app {

inline constexpr TextView kProgramName = L"Kalvero QX";

class Instance;

struct HostOptions {
  // An installed company of the server.
  CString company;
  // A user's login; empty for the main user.
  CString user;
  // The run-time configuration, as XML.
  CString configuration = L"<cfg/>";
  // What the user gave as his password; nothing when he was not asked for one.
  std::optional<CString> password;
  // IFlgSessionInfo::GetSessionMode.
  LONG session_mode = kSessionModeNormal;
};

// One user's work in one company. While it lives, its instance is the running one. References to the instance
// that outlast it stay safe to call, but reach neither the database nor the presenter.
class Host {
 public:
  // Raises E_ACCESSDENIED for an unknown user and for a wrong or missing password. The presenter must outlive
  // the host.
  Host(std::shared_ptr<tsql::Server> server, const HostOptions& options, Presenter& presenter);
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
  ~Host();

  IFlgInstance* instance() const;
  IFlgDataFactory* factory() const;

  // Until one is chosen, the current fiscal year is the one that holds today, or else the latest. Windows are
  // told to refresh. Raises kErrObjectNotFound for an unknown year.
  void SelectFiscalYear(LONG year_id);

  // The owner of all script objects; without one no user component runs. When it answers IFlgInstanceExt it
  // is asked about changes of flags.
  void SetScriptRoot(IUnknown* root);

 private:
  com::Ptr<Instance> instance_;
  RunningInstance running_;
};

}  // namespace app
