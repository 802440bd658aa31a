#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "GameServer.h"
#include "GameStore.h"
#include "ServerClock.h"
#include "ServerCommandLine.h"
#include "ServerConfig.h"
#include "ServerLog.h"
#include "platform/CommandArguments.h"

using namespace Kestrune::Zentavo::Server;

int main(int argc, char** argv) {
  const ServerCommandLine options = ServerCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!options.error.empty()) {
    std::fprintf(stderr, "zentavo-server: %s\n%s", options.error.c_str(),
                 Platform::TryHelpLine("zentavo-server").c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(ServerCommandLine::Usage(), stdout);
    return 0;
  }
  if (options.version) {
    std::puts("zentavo-server " ZENTAVO_VERSION);
    return 0;
  }

  // Every open connection is a descriptor; an idle one costs nothing else, so the soft limit should not
  // be what refuses clients.
  rlimit descriptors{};
  if (getrlimit(RLIMIT_NOFILE, &descriptors) == 0 && descriptors.rlim_cur < descriptors.rlim_max) {
    descriptors.rlim_cur = descriptors.rlim_max;
    setrlimit(RLIMIT_NOFILE, &descriptors);
  }

  // The stop signals go to one waiting thread only (blocked before any thread starts, the store's
  // included), so that the server stops at a point of its own choosing instead of inside a handler.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  ServerConfig config;
  ServerClock clock;
  std::unique_ptr<GameStore> store;
  std::unique_ptr<GameServer> server;
  int port = 0;
  try {
    config = ServerConfig::Load(options.config);
    if (!options.webRoot.empty()) config.webRoot = options.webRoot;
    // The command line wins over the settings (and ZENTAVO_SERVER_DB), which win over the default.
    store = GameStore::Open(options.dbGiven || config.db.empty() ? options.db : config.db);
    server = std::make_unique<GameServer>(config, *store, clock, options.accessLog);
    port = server->Bind(options.host, options.port);
  } catch (const std::exception& e) {
    WriteLog("fatal", std::string("zentavo-server: ") + e.what());
    return 1;
  }

  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    WriteLog("info", "zentavo-server draining", {{"signal", signal}});
    server->Stop();
  });
  if (const WebRoot* web = server->Web()) {
    WriteLog("info", "zentavo-server serving the web build in " + web->Folder().string());
  }
  WriteLog("info", "zentavo-server listening on " + options.host + ":" + std::to_string(port));
  server->Run();
  pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  WriteLog("info", "zentavo-server stopped");
  return 0;
}
