#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "AddressRanges.h"
#include "GameService.h"
#include "HttpServer.h"
#include "RateLimiter.h"
#include "ServerMetrics.h"
#include "WebRoot.h"
#include "protocol/Endpoints.h"

namespace Kestrune::Zentavo::Server {

// The HTTP front of the game server: checks every request (bundle, rate, signature, size) before the
// `GameService` sees it, writes one access line per request, serves the health endpoint, the metrics
// and, with a web root, the web build at every other path. Deletes old event rows in the background.
class GameServer : private HttpHandler {
 public:
  // Throws std::runtime_error when the configured web root cannot be served.
  GameServer(const ServerConfig& config, GameStore& store, ServerClock& clock, bool accessLog);
  ~GameServer() override;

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
  static constexpr const char* kMetricsPath = "/metrics";

 private:
  using Operation = std::function<ServiceAnswer(std::string_view device, std::string_view body)>;
  struct Route {
    std::string name;
    bool post = false;
    Operation operation;
  };
  // What one request is, beyond its bytes: who sent it and what the metrics and the log call it.
  struct Exchange {
    std::string client;
    std::string endpoint = "unknown";
  };

  HttpAnswer Answer(const HttpRequest& request) override;
  HttpAnswer Refuse(int status, const boost::asio::ip::address& peer) override;
  bool IsUncapped(const boost::asio::ip::address& peer) const override;

  // The answer to `request`, before the access line.
  HttpAnswer Dispatch(const HttpRequest& request, Exchange& exchange);
  // The rejection of a request that may not reach the service, none when it may.
  std::optional<ServiceAnswer> Authorize(const HttpRequest& request, const Route& route,
                                         const Exchange& exchange);
  // Checks the request, runs the operation and answers; a failure inside answers 500.
  ServiceAnswer Handle(const HttpRequest& request, const Route& route, const Exchange& exchange);
  // Whether `request` is for the web root: a GET or HEAD outside the API's paths.
  bool IsForWebRoot(const HttpRequest& request) const;
  // Counts the request and writes its access line.
  void Record(std::string_view method, std::string_view path, int status, double seconds,
              const Exchange& exchange, const std::string& requestId);
  // A new id for a request, unique in this process and unlikely to repeat across processes.
  std::string NextRequestId();
  // Deletes event and ranking rows past their retention now and every hour until the server stops.
  void KeepRetention();
  // `answer` as an HTTP answer.
  static HttpAnswer ToHttp(const ServiceAnswer& answer);

  const ServerConfig& config;
  GameStore& store;
  GameService service;
  const std::vector<std::string> keys;
  const AddressRanges trustedProxies;
  const AddressRanges metricsFrom;
  RateLimiter deviceLimiter;
  RateLimiter addressLimiter;
  RateLimiter eventLineLimiter;
  ServerMetrics metrics;
  bool accessLog;
  std::optional<WebRoot> webRoot;
  std::map<std::string, Route, std::less<>> routes;
  const std::uint32_t processTag;
  std::atomic<std::uint64_t> requestCount{0};
  HttpServer http;
  std::mutex retentionMutex;
  std::condition_variable retentionWake;
  bool stopping = false;
  std::thread retention;
};

}  // namespace Kestrune::Zentavo::Server
