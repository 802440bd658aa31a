#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "GameService.h"
#include "HttpServer.h"
#include "RateLimiter.h"
#include "WebRoot.h"

namespace Kestrune::Zentavo::Server {

// The HTTP front of the game server: checks every request (bundle, rate, signature, size) before the
// `GameService` sees it, writes one access line per request, serves the health endpoint and, with a web
// root, the web build at every other path.
class GameServer : private HttpHandler {
 public:
  // Throws std::runtime_error when the configured web root cannot be served.
  GameServer(const ServerConfig& config, GameStore& store, ServerClock& clock, bool accessLog);

  // Binds to `host`:`port` (0 picks a free port) and gives the port; throws std::runtime_error naming
  // the reason when it cannot.
  int Bind(const std::string& host, int port);
  // Serves on the bound port until `Stop` and its drain have ended.
  void Run();
  // Ends `Run` after the requests in progress have been answered, or at the drain time-out. Safe from
  // any thread.
  void Stop();

  // The web root being served, none without one.
  const WebRoot* Web() const { return webRoot ? &*webRoot : nullptr; }

  static constexpr const char* kHealthPath = "/health";

 private:
  using Operation = std::function<ServiceAnswer(std::string_view device, std::string_view body)>;
  struct Route {
    bool post = false;
    Operation operation;
  };

  HttpAnswer Answer(const HttpRequest& request) override;
  HttpAnswer Refuse(int status, const boost::asio::ip::address& peer) override;
  bool IsUncapped(const boost::asio::ip::address& peer) const override;

  // The answer to `request`, before the access line.
  HttpAnswer Dispatch(const HttpRequest& request);
  // The rejection of a request that may not reach the service, none when it may.
  std::optional<ServiceAnswer> Authorize(const HttpRequest& request, bool post);
  // Checks the request, runs the operation and answers; a failure inside answers 500.
  ServiceAnswer Handle(const HttpRequest& request, const Route& route);
  // Whether `request` is for the web root: a GET or HEAD outside the API's paths.
  bool IsForWebRoot(const HttpRequest& request) const;
  // Writes the access line of one request.
  void LogAccess(std::string_view method, std::string_view path, int status, double ms,
                 const std::string& client) const;
  // `answer` as an HTTP answer.
  static HttpAnswer ToHttp(const ServiceAnswer& answer);

  const ServerConfig& config;
  GameStore& store;
  GameService service;
  RateLimiter deviceLimiter;
  RateLimiter addressLimiter;
  bool accessLog;
  std::optional<WebRoot> webRoot;
  std::map<std::string, Route, std::less<>> routes;
  HttpServer http;
};

}  // namespace Kestrune::Zentavo::Server
