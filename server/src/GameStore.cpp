/*
 * Chooses the store implementation from the prefix of the database address, trying the known
 * schemes before taking the text as a SQLite path.
 */
#include "GameStore.h"

#include <stdexcept>

#include "SqliteGameStore.h"
#ifdef ZENTAVO_SERVER_POSTGRES
#include "PostgresGameStore.h"
#endif

namespace Kestrune::Zentavo::Server {

// By default no error counts as a lost connection; a store that can tell overrides this.
bool GameStore::IsConnectionLost(const std::exception&) const {
  return false;
}

std::unique_ptr<GameStore> GameStore::Open(const std::string& url) {
  constexpr std::string_view kSqlite = "sqlite:";
  if (url.starts_with(kSqlite)) return std::make_unique<SqliteGameStore>(url.substr(kSqlite.size()));
  if (url.starts_with("postgresql://") || url.starts_with("postgres://")) {
#ifdef ZENTAVO_SERVER_POSTGRES
    constexpr int kFirstConnections = 4;
    return std::make_unique<PostgresGameStore>(url, kFirstConnections);
#else
    throw std::runtime_error("this zentavo-server was built without PostgreSQL (libpqxx)");
#endif
  }
  if (url.find("://") != std::string::npos) throw std::runtime_error("unsupported database address");
  return std::make_unique<SqliteGameStore>(url);
}

}  // namespace Kestrune::Zentavo::Server
