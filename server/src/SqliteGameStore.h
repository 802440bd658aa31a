#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "GameStore.h"
#include "SqliteStatement.h"

struct sqlite3;

namespace Kestrune::Zentavo::Server {

// The embedded store: one SQLite file in WAL mode. One connection serves every thread in turn, since
// SQLite writes one transaction at a time anyway and a lock hands it over faster than the file's busy
// retries would.
class SqliteGameStore : public GameStore {
 public:
  explicit SqliteGameStore(const std::string& path);
  ~SqliteGameStore() override;

  std::unique_ptr<StoreTransaction> Begin() override;
  bool IsHealthy() override;

  // The prepared statements, used by this store's transactions.
  struct Statements;

 private:
  void Execute(const char* sql);
  void Migrate();

  sqlite3* db = nullptr;
  std::mutex mutex;
  std::unique_ptr<Statements> statements;
};

}  // namespace Kestrune::Zentavo::Server
