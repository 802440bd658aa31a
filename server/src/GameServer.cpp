/*
 * Answers HTTP requests by sending each to the web root, the health or metrics page, or a table of
 * API routes filled at construction. API requests pass the rate, header and signature checks
 * before their operation runs, and one that fails on a lost connection is run a second time. An
 * exchange record travels along with the request and gathers the client address and endpoint name
 * that the metrics and the access log use at the end. A background thread deletes old rows at
 * start and then hourly; the destructor wakes and joins it before the members it uses go away.
 */
#include "GameServer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <stdexcept>

#include "ServerLog.h"
#include "protocol/ApiSignature.h"
#include "protocol/Endpoints.h"

namespace Kestrune::Zentavo::Server {
namespace {

constexpr std::size_t kMaxDeviceTokenBytes = 128;
constexpr auto kRetentionInterval = std::chrono::hours(1);

// Compares without stopping at the first difference, so answer times tell nothing about the signature.
bool SameSecret(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Gathers the differing bits of all bytes, so it stays zero only when every pair is equal.
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

// Fractions of a millisecond are cut off: 1.5 gives 1500 and 0.0005 gives 0.
std::chrono::milliseconds Milliseconds(double seconds) {
  return std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000));
}

HttpLimits ToLimits(const ServerConfig& config) {
  HttpLimits limits;
  limits.maxBodyBytes = config.maxBodyBytes;
  limits.threads = config.threads;
  limits.requestTimeout = Milliseconds(config.connections.requestSeconds);
  limits.idleTimeout = Milliseconds(config.connections.idleSeconds);
  limits.drainTimeout = Milliseconds(config.connections.drainSeconds);
  limits.connectionsPerAddress = config.connections.perAddress;
  limits.maxConnections = config.connections.max;
  return limits;
}

// Every X-Forwarded-For field of the request in order, as one list.
std::string ForwardedFor(const HttpRequest& request) {
  // Fields "a" and "b, c" become "a,b, c". The order matters, because AddressRanges::Client reads
  // the list from its right end.
  std::string list;
  const auto [first, last] = request.message.equal_range("X-Forwarded-For");
  for (auto field = first; field != last; ++field) {
    if (!list.empty()) list += ',';
    list.append(field->value().data(), field->value().size());
  }
  return list;
}

// Counts line feeds plus one without splitting the text, so it is never below the number of lines
// the service stores: "a\nb" costs 2, "a\nb\n" costs 3 and an empty body costs 1.
std::size_t CountLines(std::string_view body) {
  return static_cast<std::size_t>(std::count(body.begin(), body.end(), '\n')) + 1;
}

}  // namespace

GameServer::GameServer(const ServerConfig& config, GameStore& store, ServerClock& clock, bool accessLog)
    : config(config),
      store(store),
      service(config, store, clock),
      keys(config.VerifyingKeys()),
      trustedProxies("trustedProxies", config.trustedProxies),
      metricsFrom("metricsFrom", config.metricsFrom),
      deviceLimiter(config.deviceRate),
      addressLimiter(config.addressRate),
      eventLineLimiter(config.events.addressLines),
      accessLog(accessLog),
      processTag(std::random_device{}()),
      http(*this, ToLimits(config)) {
  if (!config.webRoot.empty()) {
    // With the API at the root, every path would be the API's and no file could be reached.
    if (config.basePath == "/") throw std::runtime_error("a web root needs a \"basePath\" other than \"/\"");
    webRoot.emplace(config.webRoot);
  }
  const auto add = [this](const Protocol::Endpoint& endpoint, Operation operation) {
    const std::string path(endpoint.path);
    // `this->` is needed because the constructor's parameter hides the member, and the lambda
    // captures only `this`. The key carries the base path while the route's name does not, so
    // metrics names stay the same wherever the API is mounted.
    routes[this->config.basePath + path] = Route{path, endpoint.IsPost(), std::move(operation)};
  };
  namespace Endpoints = Protocol::Endpoints;
  // The configuration needs neither device nor body, but the request still passes every check in
  // Authorize.
  add(Endpoints::getConfig, [this](auto, auto) { return service.GetConfig(); });
  add(Endpoints::uploadData, [this](auto device, auto body) { return service.UploadData(device, body); });
  add(Endpoints::getRankData, [this](auto device, auto body) { return service.GetRankData(device, body); });
  add(Endpoints::getRankReward, [this](auto device, auto) { return service.GetRankReward(device); });
  add(Endpoints::editName, [this](auto device, auto body) { return service.EditName(device, body); });
  add(Endpoints::getSelfRankVal, [this](auto device, auto) { return service.GetSelfRankVal(device); });
  add(Endpoints::events, [this](auto device, auto body) { return service.PostEvents(device, body); });
  // One thread serves both settings, so it also runs when only one is on; each deletion checks its
  // own setting. It starts last, when everything it uses has been constructed.
  if (config.events.retentionDays > 0 || config.rank.keepPeriods > 0) {
    retention = std::thread([this] { KeepRetention(); });
  }
}

GameServer::~GameServer() {
  {
    // Set under the mutex so the thread cannot check the flag, miss the notification and then
    // sleep for another hour. A sweep already running is finished before the join returns.
    std::lock_guard lock(retentionMutex);
    stopping = true;
  }
  retentionWake.notify_all();
  if (retention.joinable()) retention.join();
}

HttpAnswer GameServer::Answer(const HttpRequest& request) {
  const auto started = std::chrono::steady_clock::now();
  // The resolved client address, not the socket's peer, is what the address limits and the access
  // line use.
  Exchange exchange{trustedProxies.Client(request.peer, ForwardedFor(request)).to_string()};
  HttpAnswer answer = Dispatch(request, exchange);
  // Errors carry the envelope, whoever found them.
  if (answer.message.result_int() >= 400 && answer.message.body().empty() && !answer.file) {
    answer = ToHttp(GameService::Rejection(answer.message.result_int()));
  }
  // The id is set after the step above, since replacing the answer would drop the header.
  const std::string requestId = NextRequestId();
  answer.message.set("X-Request-Id", requestId);
  const auto method = request.message.method_string();
  Record({method.data(), method.size()}, request.path, answer.message.result_int(),
         std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), exchange,
         requestId);
  return answer;
}

// There is no parsed request here, so method and path stay empty, the duration is zero and the
// client is the socket's peer. It is still counted and logged with an id like any other answer.
HttpAnswer GameServer::Refuse(int status, const boost::asio::ip::address& peer) {
  const std::string requestId = NextRequestId();
  Record("", "", status, 0.0, {peer.to_string(), "refused"}, requestId);
  HttpAnswer answer = ToHttp(GameService::Rejection(status));
  answer.message.set("X-Request-Id", requestId);
  return answer;
}

// Behind a proxy's address stand many clients, so the proxy list decides this, and on the socket's
// peer, not on a forwarded address.
bool GameServer::IsUncapped(const boost::asio::ip::address& peer) const {
  return trustedProxies.Contains(peer);
}

HttpAnswer GameServer::Dispatch(const HttpRequest& request, Exchange& exchange) {
  // Tried first, since IsForWebRoot already leaves out the health, metrics and API paths; those go
  // on to the checks below.
  if (IsForWebRoot(request)) {
    exchange.endpoint = "web";
    return webRoot->Serve(request);
  }
  const http::verb method = request.message.method();
  if (request.path == kHealthPath && method == http::verb::get) {
    exchange.endpoint = "health";
    // Asks the store on every call, so the status follows the database and not just the process.
    const bool healthy = store.IsHealthy();
    HttpAnswer answer;
    answer.message.result(healthy ? 200 : 503);
    answer.message.set(http::field::content_type, "application/json");
    answer.message.body() = healthy ? R"({"status":"ok"})" : R"({"status":"database unavailable"})";
    return answer;
  }
  // Decided by the socket's peer, so a forwarded header has no influence. Other callers fall
  // through to the route look-up, as for an unknown path.
  if (request.path == kMetricsPath && method == http::verb::get && metricsFrom.Contains(request.peer)) {
    exchange.endpoint = "metrics";
    HttpAnswer answer;
    answer.message.result(200);
    answer.message.set(http::field::content_type, "text/plain; version=0.0.4");
    answer.message.body() = metrics.Text(http.OpenConnections());
    return answer;
  }
  const auto route = routes.find(request.path);
  // A known path with the wrong method gets the same 404 as an unknown one. The endpoint name then
  // stays "unknown", so made-up paths add no new names to the metrics.
  if (route == routes.end() || method != (route->second.post ? http::verb::post : http::verb::get)) {
    return ToHttp(GameService::Rejection(404));
  }
  exchange.endpoint = route->second.name;
  return ToHttp(Handle(request, route->second, exchange));
}

std::optional<ServiceAnswer> GameServer::Authorize(const HttpRequest& request, const Route& route,
                                                   const Exchange& exchange) {
  // The first check needs only the client address, so a flood is turned away before any signature
  // is computed. A request refused further down has still used up its share of this budget.
  if (!addressLimiter.Allow(exchange.client)) {
    metrics.RateLimited("address");
    return GameService::Rejection(429);
  }
  const std::string_view device = HeaderValue(request.message, "Device-Token");
  // Bounds the token before it goes into the signature and becomes a key of the device limiter.
  if (device.empty() || device.size() > kMaxDeviceTokenBytes) return GameService::Rejection(400);
  const std::string_view bundle = HeaderValue(request.message, "Bundle-Identifier");
  const auto& accepted = config.bundleIdentifiers;
  if (std::find(accepted.begin(), accepted.end(), bundle) == accepted.end())
    return GameService::Rejection(403);
  // A GET is checked with no body at all, while a POST passes its body even when that is empty.
  std::optional<std::string_view> body;
  if (route.post) body = request.message.body();
  const std::string_view signature = HeaderValue(request.message, "Api-Signature");
  // Every key is tried whatever the first ones gave, so the answer's time tells nothing of which matched.
  bool genuine = false;
  for (const std::string& key : keys) genuine |= SameSecret(signature, ApiSignature(device, key, body));
  if (!genuine) return GameService::Rejection(401);
  // Counted only once the device has proven itself, so nobody can use up another device's budget.
  if (!deviceLimiter.Allow(device)) {
    metrics.RateLimited("device");
    return GameService::Rejection(429);
  }
  // Event lines cost rows, so an address pays per line whatever device tokens it makes up.
  if (route.name == Protocol::Endpoints::events.path &&
      !eventLineLimiter.Allow(exchange.client, static_cast<double>(CountLines(request.message.body())))) {
    metrics.RateLimited("eventLines");
    return GameService::Rejection(429);
  }
  return std::nullopt;
}

ServiceAnswer GameServer::Handle(const HttpRequest& request, const Route& route, const Exchange& exchange) {
  // Outside the loop, so a second attempt does not charge the rate limits again.
  if (auto refused = Authorize(request, route, exchange)) return *refused;
  for (int attempt = 1;; ++attempt) {
    try {
      return route.operation(HeaderValue(request.message, "Device-Token"), request.message.body());
    } catch (const std::exception& e) {
      // Counted per failed attempt: a request whose retry fails as well adds two. Any standard
      // exception from the operation counts here.
      metrics.DatabaseError();
      // Nothing committed, so the request runs once more, on a fresh connection.
      const bool again = attempt == 1 && store.IsConnectionLost(e);
      WriteLog(again ? "warn" : "error",
               again ? "database connection lost, request retried" : "request failed",
               {{"path", request.path}, {"what", e.what()}});
      // Reached at once for any failure but a lost connection, and after the second attempt for
      // that one too, so the loop runs at most twice.
      if (!again) return GameService::Rejection(500);
    }
  }
}

HttpAnswer GameServer::ToHttp(const ServiceAnswer& answer) {
  HttpAnswer http;
  http.message.result(answer.status);
  http.message.set(http::field::content_type, "application/json");
  http.message.body() = answer.body.dump();
  return http;
}

// Any path that begins with the base path belongs to the API, whether or not a route exists for
// it, so an unknown one gets the 404 envelope and not a file look-up.
bool GameServer::IsForWebRoot(const HttpRequest& request) const {
  const http::verb method = request.message.method();
  if (!webRoot || (method != http::verb::get && method != http::verb::head)) return false;
  // The API's paths stay the API's even where the folder holds a file of the same name.
  return request.path != kHealthPath && request.path != kMetricsPath &&
         request.path.compare(0, config.basePath.size(), config.basePath) != 0;
}

void GameServer::Record(std::string_view method, std::string_view path, int status, double seconds,
                        const Exchange& exchange, const std::string& requestId) {
  // Counted before the log switch is looked at, so the metrics are complete with the access log
  // off.
  metrics.Request(exchange.endpoint, status, seconds);
  if (!accessLog) return;
  // The time is rounded to whole microseconds and shown in milliseconds: 0.0012346 seconds becomes
  // 1.235.
  WriteLog(status >= 500 ? "error" : "info", "access",
           {{"request", requestId},
            {"method", method},
            {"path", path},
            {"status", status},
            {"ms", std::round(seconds * 1e6) / 1e3},
            {"client", exchange.client}});
}

std::string GameServer::NextRequestId() {
  char id[32];
  // The process tag in eight hex digits, a dash and the counter in hex, at most 25 characters, so
  // it fits the buffer. Relaxed order is enough, because only distinct numbers matter and nothing
  // else is synchronised through the counter.
  std::snprintf(id, sizeof id, "%08x-%llx", processTag,
                static_cast<unsigned long long>(requestCount.fetch_add(1, std::memory_order_relaxed)));
  return id;
}

void GameServer::KeepRetention() {
  // One kind of old rows: what they are, the deletion, and the setting that keeps them.
  const auto sweep = [this](std::string_view what, auto deleteOld, const char* setting, int kept) {
    // An exception leaving the thread would end the process. Caught here, a failure of one kind
    // does not stop the other, and the next round tries again.
    try {
      if (const std::int64_t deleted = deleteOld(); deleted > 0) {
        WriteLog("info", "old " + std::string(what) + " deleted", {{"rows", deleted}, {setting, kept}});
      }
    } catch (const std::exception& e) {
      metrics.DatabaseError();
      WriteLog("error", "deleting old " + std::string(what) + " failed", {{"what", e.what()}});
    }
  };
  std::unique_lock lock(retentionMutex);
  do {
    // Released during the deletions, which can take long, so the destructor can set the flag
    // meanwhile.
    lock.unlock();
    sweep(
        "events", [this] { return service.DeleteOldEvents(); }, "retentionDays", config.events.retentionDays);
    sweep(
        "ranking periods", [this] { return service.DeleteOldRankings(); }, "keepPeriods",
        config.rank.keepPeriods);
    // The lock is held again for the wait, which gives it up while sleeping. It returns true only
    // when stopping; a time-out returns false and starts the next round.
    lock.lock();
  } while (!retentionWake.wait_for(lock, kRetentionInterval, [this] { return stopping; }));
}

int GameServer::Bind(const std::string& host, int port) {
  return http.Bind(host, port);
}

void GameServer::Run() {
  http.Run();
}

void GameServer::Stop() {
  http.Stop();
}

}  // namespace Kestrune::Zentavo::Server
