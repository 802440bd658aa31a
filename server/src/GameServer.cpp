#include "GameServer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "net/ApiSignature.h"

namespace Kestrune::Zentavo::Server {
namespace {

constexpr std::size_t kMaxDeviceTokenBytes = 128;

// Compares without stopping at the first difference, so answer times tell nothing about the signature.
bool SameSecret(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

// Keeps a logged text on its line and readable whatever bytes a client put in it.
std::string LogSafe(std::string_view text) {
  std::string safe;
  for (unsigned char c : text) {
    if (c >= 0x21 && c < 0x7f && c != '"' && c != '\\') {
      safe += static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      safe += escaped;
    }
  }
  return safe;
}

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

}  // namespace

GameServer::GameServer(const ServerConfig& config, GameStore& store, ServerClock& clock, bool accessLog)
    : config(config),
      store(store),
      service(config, store, clock),
      deviceLimiter(config.deviceRate),
      addressLimiter(config.addressRate),
      accessLog(accessLog),
      http(*this, ToLimits(config)) {
  if (!config.webRoot.empty()) {
    // With the API at the root, every path would be the API's and no file could be reached.
    if (config.basePath == "/") throw std::runtime_error("a web root needs a \"basePath\" other than \"/\"");
    webRoot.emplace(config.webRoot);
  }
  const auto add = [this](const std::string& name, bool post, Operation operation) {
    routes[this->config.basePath + name] = Route{post, std::move(operation)};
  };
  add("getConfig", false, [this](auto, auto) { return service.GetConfig(); });
  add("uploadData", true, [this](auto device, auto body) { return service.UploadData(device, body); });
  add("getRankData", true, [this](auto device, auto body) { return service.GetRankData(device, body); });
  add("getRankReward", false, [this](auto device, auto) { return service.GetRankReward(device); });
  add("editName", true, [this](auto device, auto body) { return service.EditName(device, body); });
  add("getSelfRankVal", false, [this](auto device, auto) { return service.GetSelfRankVal(device); });
  add("events", true, [this](auto device, auto body) { return service.PostEvents(device, body); });
}

HttpAnswer GameServer::Answer(const HttpRequest& request) {
  const auto started = std::chrono::steady_clock::now();
  HttpAnswer answer = Dispatch(request);
  // Errors carry the envelope, whoever found them.
  if (answer.message.result_int() >= 400 && answer.message.body().empty() && !answer.file) {
    answer = ToHttp(GameService::Rejection(answer.message.result_int()));
  }
  if (accessLog) {
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    const auto method = request.message.method_string();
    LogAccess({method.data(), method.size()}, request.path, answer.message.result_int(), ms,
              request.peer.to_string());
  }
  return answer;
}

HttpAnswer GameServer::Refuse(int status, const boost::asio::ip::address& peer) {
  if (accessLog) LogAccess("-", "-", status, 0.0, peer.to_string());
  return ToHttp(GameService::Rejection(status));
}

bool GameServer::IsUncapped(const boost::asio::ip::address&) const {
  return false;
}

HttpAnswer GameServer::Dispatch(const HttpRequest& request) {
  if (IsForWebRoot(request)) return webRoot->Serve(request);
  const http::verb method = request.message.method();
  if (request.path == kHealthPath && method == http::verb::get) {
    const bool healthy = store.IsHealthy();
    HttpAnswer answer;
    answer.message.result(healthy ? 200 : 503);
    answer.message.set(http::field::content_type, "application/json");
    answer.message.body() = healthy ? R"({"status":"ok"})" : R"({"status":"database unavailable"})";
    return answer;
  }
  const auto route = routes.find(request.path);
  if (route == routes.end() || method != (route->second.post ? http::verb::post : http::verb::get)) {
    return ToHttp(GameService::Rejection(404));
  }
  return ToHttp(Handle(request, route->second));
}

std::optional<ServiceAnswer> GameServer::Authorize(const HttpRequest& request, bool post) {
  if (!addressLimiter.Allow(request.peer.to_string())) return GameService::Rejection(429);
  const std::string_view device = HeaderValue(request.message, "Device-Token");
  if (device.empty() || device.size() > kMaxDeviceTokenBytes) return GameService::Rejection(400);
  const std::string_view bundle = HeaderValue(request.message, "Bundle-Identifier");
  const auto& accepted = config.bundleIdentifiers;
  if (std::find(accepted.begin(), accepted.end(), bundle) == accepted.end())
    return GameService::Rejection(403);
  std::optional<std::string_view> body;
  if (post) body = request.message.body();
  if (!SameSecret(HeaderValue(request.message, "Api-Signature"), ApiSignature(device, config.key, body))) {
    return GameService::Rejection(401);
  }
  // Counted only once the device has proven itself, so nobody can use up another device's budget.
  if (!deviceLimiter.Allow(std::string(device))) return GameService::Rejection(429);
  return std::nullopt;
}

ServiceAnswer GameServer::Handle(const HttpRequest& request, const Route& route) {
  if (auto refused = Authorize(request, route.post)) return *refused;
  try {
    return route.operation(HeaderValue(request.message, "Device-Token"), request.message.body());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "error path=\"%s\" what=\"%s\"\n", LogSafe(request.path).c_str(),
                 LogSafe(e.what()).c_str());
    return GameService::Rejection(500);
  }
}

HttpAnswer GameServer::ToHttp(const ServiceAnswer& answer) {
  HttpAnswer http;
  http.message.result(answer.status);
  http.message.set(http::field::content_type, "application/json");
  http.message.body() = answer.body.dump();
  return http;
}

bool GameServer::IsForWebRoot(const HttpRequest& request) const {
  const http::verb method = request.message.method();
  if (!webRoot || (method != http::verb::get && method != http::verb::head)) return false;
  // The API's paths stay the API's even where the folder holds a file of the same name.
  return request.path != kHealthPath && request.path.compare(0, config.basePath.size(), config.basePath) != 0;
}

void GameServer::LogAccess(std::string_view method, std::string_view path, int status, double ms,
                           const std::string& client) const {
  std::fprintf(stderr, "access method=%s path=\"%s\" status=%d ms=%.3f remote=%s\n", LogSafe(method).c_str(),
               LogSafe(path).c_str(), status, ms, LogSafe(client).c_str());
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
