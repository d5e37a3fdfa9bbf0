#pragma once

#include <vector>

#include "app/commands/options.h"
#include "app/instance/host.h"
#include "platform/com/activation/classes.h"

// How every command gets to its company. Failures are raised with a text for the user.
namespace app {

// The server of the data directory, with the company in it made if this is its first use. Only making the
// demo company needs the module.
std::shared_ptr<tsql::Server> OpenCompany(const Options& options);

// The program at work in a company: the module is loaded, the host's components can be created, the user
// is logged in and scripts have their root. The presenter must outlive it.
class StartedProgram {
 public:
  // Asks for the user's password at the console, when he has one.
  StartedProgram(const Options& options, Presenter& presenter);
  // In a company that is open already.
  StartedProgram(std::shared_ptr<tsql::Server> server, const HostOptions& options, Presenter& presenter);

  Host& host() { return host_; }
  // For connections to other companies.
  const std::shared_ptr<tsql::Server>& server() const { return server_; }

 private:
  std::shared_ptr<tsql::Server> server_;
  std::vector<com::ClassRegistration> components_;
  Host host_;
};

}  // namespace app
