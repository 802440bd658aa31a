#pragma once

#include <memory>
#include <string>

#include "StoreTransaction.h"

namespace Kestrune::Zentavo::Server {

// Where the server keeps its players, scores and events. Each implementation creates and migrates its
// schema when it opens.
class GameStore {
 public:
  virtual ~GameStore() = default;
  // Starts a transaction; it may wait while another one runs.
  virtual std::unique_ptr<StoreTransaction> Begin() = 0;
  // Whether the database answers at all, for the health endpoint.
  virtual bool IsHealthy() = 0;

  // Opens "sqlite:PATH" (or a bare path) or "postgresql://…". Throws std::runtime_error for other
  // schemes or when the database cannot be opened.
  static std::unique_ptr<GameStore> Open(const std::string& url);
};

}  // namespace Kestrune::Zentavo::Server
