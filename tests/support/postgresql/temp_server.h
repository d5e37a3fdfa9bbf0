#pragma once

#include "platform/postgresql/location.h"

namespace test {

// The folder of the socket of the private PostgreSQL cluster that the tests labelled postgresql share;
// empty where none runs.
std::string ClusterSocket();

// A location of its own on that cluster, whose databases go away with it. The test fails without a cluster.
class TempServer {
 public:
  TempServer();
  TempServer(const TempServer&) = delete;
  TempServer& operator=(const TempServer&) = delete;
  ~TempServer();

  const CString& location() const { return location_; }
  const postgresql::Location& parsed() const { return parsed_; }

 private:
  CString location_;
  postgresql::Location parsed_;
};

}  // namespace test
