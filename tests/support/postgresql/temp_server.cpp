#include "tests/support/postgresql/temp_server.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include "platform/base/encoding.h"
#include "platform/postgresql/link.h"

namespace test {

std::string ClusterSocket() {
  const char* const folder = std::getenv("KALVERO_TEST_POSTGRESQL");
  return folder ? folder : "";
}

TempServer::TempServer() {
  static std::atomic<int> made = 0;
  const std::string socket = ClusterSocket();
  if (socket.empty())
    ADD_FAILURE() << "KALVERO_TEST_POSTGRESQL names no cluster; run the tests labelled postgresql";
  const std::string prefix = "t" + std::to_string(getpid()) + "_" + std::to_string(made++);
  parsed_ = *postgresql::ParseLocation(
      base::FromUtf8("postgresql:///" + prefix + "?host=" + socket + "&user=kalvero"));
  location_ = parsed_.Name();
}

TempServer::~TempServer() {
  try {
    postgresql::Link maintenance(parsed_, "postgres");
    for (const postgresql::Link::Row& row : maintenance.Execute(
             "SELECT datname FROM pg_database WHERE datname = $1 OR starts_with(datname, $1 || '.')",
             {parsed_.prefix})) {
      maintenance.Execute("DROP DATABASE " + maintenance.Quoted(*row[0]) + " WITH (FORCE)");
    }
  } catch (const _com_error& error) {
    ADD_FAILURE() << "The test's databases stay: " << base::ToUtf8(error.Description());
  }
}

}  // namespace test
