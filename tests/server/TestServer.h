#pragma once

#include <memory>
#include <string>
#include <thread>

#include "GameServer.h"
#include "GameStore.h"
#include "ServerClock.h"
#include "ServerConfig.h"
#include "TestDatabase.h"

namespace ServerTest {

// The ranking of the test configuration: periods of one week from a Monday, open beyond level 2.
constexpr std::int64_t kRankStart = 1704067200;
constexpr std::int64_t kWeek = 7 * 24 * 3600;
constexpr int kRankUserLevel = 2;

// The test configuration: the test key, limits off, the ranking above.
Kestrune::Zentavo::Server::ServerConfig TestConfig();

// The server in this process on 127.0.0.1 and a free port, with a fresh database and a clock that the
// test sets (an hour into the first ranking period to begin with).
class TestServer {
 public:
  explicit TestServer(Kestrune::Zentavo::Server::ServerConfig config = TestConfig());
  ~TestServer();

  int Port() const { return port; }
  Kestrune::Zentavo::Server::ServerClock& Clock() { return clock; }
  TestDatabase& Database() { return database; }

 private:
  TestDatabase database;
  Kestrune::Zentavo::Server::ServerConfig config;
  Kestrune::Zentavo::Server::ServerClock clock;
  std::unique_ptr<Kestrune::Zentavo::Server::GameStore> store;
  std::unique_ptr<Kestrune::Zentavo::Server::GameServer> server;
  int port = -1;
  std::thread serving;
};

}  // namespace ServerTest
