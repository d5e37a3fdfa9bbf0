#include "app/commands/options.h"

#include "database/company.h"

namespace app {

std::shared_ptr<tsql::Server> OpenCompany(const Options& options) {
  return database::OpenCompany(options.data_directory, options.company);
}

}  // namespace app
