#pragma once

#include <httplib.h>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "GameService.h"
#include "RateLimiter.h"
#include "WebRoot.h"
#include "protocol/Endpoints.h"

namespace Kestrune::Zentavo::Server {

// The HTTP front of the game server: checks every request (bundle, rate, signature, size) before the
// `GameService` sees it, writes one access line per request, serves the health endpoint and, with a web
// root, the web build at every other path.
class GameServer {
 public:
  // Throws std::runtime_error when the configured web root cannot be served.
  GameServer(const ServerConfig& config, GameStore& store, ServerClock& clock, bool accessLog);

  // Binds to `host`:`port` (0 picks a free port) and gives the port, or -1 when it cannot.
  int Bind(const std::string& host, int port);
  // Serves on the bound port until `Stop`; false when serving failed.
  bool Run();
  // Ends `Run` after the requests in progress have been answered. Safe from any thread.
  void Stop();

  // The web root being served, none without one.
  const WebRoot* Web() const { return webRoot ? &*webRoot : nullptr; }

  static constexpr const char* kHealthPath = "/health";

 private:
  using Operation = std::function<ServiceAnswer(std::string_view device, std::string_view body)>;

  // Serves `operation` at the base path + the endpoint's path, for its method, behind the request checks.
  void Route(const Protocol::Endpoint& endpoint, Operation operation);
  // The rejection of a request that may not reach the service, none when it may.
  std::optional<ServiceAnswer> Authorize(const httplib::Request& request, bool post);
  // Checks the request, runs the operation and answers; a failure inside answers 500.
  void Handle(const httplib::Request& request, httplib::Response& response, bool post,
              const Operation& operation);
  // Whether `request` is for the web root: a GET or HEAD outside the API's paths.
  bool IsForWebRoot(const httplib::Request& request) const;
  // Writes the access line of one request.
  void LogAccess(const httplib::Request& request, const httplib::Response& response) const;
  // Puts `answer` into `response`.
  static void Send(httplib::Response& response, const ServiceAnswer& answer);

  const ServerConfig& config;
  GameStore& store;
  GameService service;
  RateLimiter deviceLimiter;
  RateLimiter addressLimiter;
  bool accessLog;
  std::optional<WebRoot> webRoot;
  httplib::Server http;
  std::atomic<bool> runCalled{false};
  std::atomic<bool> runEnded{false};
  std::atomic<bool> stopRequested{false};
};

}  // namespace Kestrune::Zentavo::Server
