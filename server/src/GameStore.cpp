#include "GameStore.h"

#include <stdexcept>

#include "SqliteGameStore.h"

namespace Kestrune::Zentavo::Server {

std::unique_ptr<GameStore> GameStore::Open(const std::string& url) {
  constexpr std::string_view kSqlite = "sqlite:";
  if (url.starts_with(kSqlite)) return std::make_unique<SqliteGameStore>(url.substr(kSqlite.size()));
  if (url.find("://") != std::string::npos) throw std::runtime_error("unsupported database address");
  return std::make_unique<SqliteGameStore>(url);
}

}  // namespace Kestrune::Zentavo::Server
