/*
 * Runs a game server on a thread of the test process for as long as the TestServer object lives.
 */
#include "TestServer.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "ServerClient.h"

namespace ServerTest {

namespace Server = Kestrune::Zentavo::Server;

Server::ServerConfig TestConfig() {
  Server::ServerConfig config;
  config.key = kKey;
  config.threads = 4;
  config.rank.startTime = kRankStart;
  config.rank.period = kWeek;
  config.rank.userLevel = kRankUserLevel;
  config.deviceRate = {};
  config.addressRate = {};
  return config;
}

TestServer::TestServer(Server::ServerConfig config) : config(std::move(config)) {
  clock.Set(kRankStart + 3600);
  store = Server::GameStore::Open(database.Url());
  // The parameter config has been moved from, so the member is named through this.
  server = std::make_unique<Server::GameServer>(this->config, *store, clock, false);
  // Port 0 lets the system choose a free port. Binding before the thread starts makes Port() valid
  // once the constructor returns.
  port = server->Bind("127.0.0.1", 0);
  if (port <= 0) throw std::runtime_error("cannot bind the test server");
  serving = std::thread([this] { server->Run(); });
}

TestServer::~TestServer() {
  // Stop comes before join, which waits for Run to return; the members that Run uses are destroyed
  // after that.
  server->Stop();
  serving.join();
}

}  // namespace ServerTest
