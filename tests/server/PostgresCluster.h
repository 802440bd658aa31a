#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"

namespace ServerTest {

// A throw-away PostgreSQL cluster on 127.0.0.1 and a free port in a temporary folder, made with the
// installed initdb and pg_ctl for one run of the tests and removed after it.
class PostgresCluster {
 public:
  // Finds the server programs: on the PATH or in Debian's /usr/lib/postgresql/*/bin. Empty when absent.
  static std::string FindPrograms();
  // The cluster of this run, started by `Start`.
  static PostgresCluster& Shared();
  static void Start(const std::string& programs);
  static void StopShared();

  ~PostgresCluster();
  // Creates an empty database and gives its address.
  std::string NewDatabase();
  // Restarts the server as an operator would (a fast shutdown, then a start), which ends every session.
  void Restart() const;

 private:
  explicit PostgresCluster(const std::string& programs);
  // Runs one of the server programs, as an unprivileged user when the tests run as root (the server
  // refuses to run as root); throws when it fails.
  void Run(const std::string& program, const std::vector<std::string>& arguments) const;

  std::string programs;
  TempFolder folder;
  int port = 0;
  int databases = 0;
};

}  // namespace ServerTest
