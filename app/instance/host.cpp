#include "app/instance/host.h"

#include "app/instance/instance.h"

namespace app {

Host::Host(std::shared_ptr<tsql::Server> server, const HostOptions& options, Presenter& presenter)
    : instance_(com::Make<Instance>(std::make_unique<CompanySession>(std::move(server), options.company,
                                                                     options.user, options.password),
                                    options.configuration, options.session_mode, presenter)),
      running_(instance_) {}

Host::~Host() { instance_.get()->Close(); }

IFlgInstance* Host::instance() const { return instance_.get(); }

IFlgDataFactory* Host::factory() const { return instance_.get(); }

void Host::SelectFiscalYear(LONG year_id) { instance_->SelectFiscalYear(year_id); }

void Host::SetScriptRoot(IUnknown* root) { instance_->set_script_root(root); }

}  // namespace app
