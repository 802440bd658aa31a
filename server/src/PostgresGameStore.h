#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <pqxx/connection>

#include "GameStore.h"

namespace Kestrune::Zentavo::Server {

// The shared store for deployments that outgrow one machine: several server processes on one
// PostgreSQL database. Nothing about players or the ranking is held in a process; places are counted
// by the database on an index of period and score. Each process keeps a small pool of connections.
class PostgresGameStore : public GameStore {
 public:
  // Connects `connections` times at once (more on demand) and migrates the schema. Throws
  // std::runtime_error when the database cannot be reached.
  PostgresGameStore(const std::string& url, int connections);
  ~PostgresGameStore() override;

  std::unique_ptr<StoreTransaction> Begin() override;
  bool IsHealthy() override;
  bool IsConnectionLost(const std::exception& error) const override;

  // Lends a connection to a transaction until it gives it back.
  std::unique_ptr<pqxx::connection> Borrow();
  void GiveBack(std::unique_ptr<pqxx::connection> connection);
  // Closes the idle connections: when one broke, the database has most likely restarted and taken the
  // others with it, and a request should not find them one at a time.
  void DropIdle();

 private:
  // A new connection to the database.
  std::unique_ptr<pqxx::connection> Connect();
  // Brings the schema to the latest version, one process at a time.
  void Migrate(pqxx::connection& connection);

  std::string url;
  std::mutex mutex;
  std::vector<std::unique_ptr<pqxx::connection>> idle;
};

}  // namespace Kestrune::Zentavo::Server
