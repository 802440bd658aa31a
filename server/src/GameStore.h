#pragma once

#include <exception>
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
  // Whether a query works now, for the health endpoint.
  virtual bool IsHealthy() = 0;
  // Whether `error`, thrown by a transaction, says that the connection to the database broke before
  // anything committed, so that the request may run once more on a new connection.
  virtual bool IsConnectionLost(const std::exception& error) const;

  // Opens "sqlite:PATH" (or a bare path) or "postgresql://…". Throws std::runtime_error for other
  // schemes or when the database cannot be opened.
  static std::unique_ptr<GameStore> Open(const std::string& url);
};

}  // namespace Kestrune::Zentavo::Server
