#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "GameStore.h"
#include "SqliteStatement.h"

struct sqlite3;

namespace Kestrune::Zentavo::Server {

// The embedded store: one SQLite file in WAL mode. One connection serves every thread in turn, since
// SQLite writes one transaction at a time anyway and a lock hands it over faster than the file's busy
// retries would.
class SqliteGameStore : public GameStore {
 public:
  // Opens or creates the file at `path` and migrates its schema; throws std::runtime_error when it cannot.
  explicit SqliteGameStore(const std::string& path);
  ~SqliteGameStore() override;

  std::unique_ptr<StoreTransaction> Begin() override;
  bool IsHealthy() override;

  // The prepared statements, used by this store's transactions.
  struct Statements;

 private:
  // Runs statements that return nothing; throws on failure.
  void Execute(const char* sql);
  // Brings the schema to the latest version.
  void Migrate();
  // Copies the log into the database file on its own connection, so that no request waits for the
  // copy and its sync.
  void Checkpoint(sqlite3* own);

  sqlite3* db = nullptr;
  std::mutex mutex;
  std::unique_ptr<Statements> statements;
  std::mutex checkpointMutex;
  std::condition_variable checkpointWake;
  bool closing = false;
  std::thread checkpointer;
};

}  // namespace Kestrune::Zentavo::Server
