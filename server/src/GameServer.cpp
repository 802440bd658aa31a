#include "GameServer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include "protocol/ApiSignature.h"
#include "protocol/Endpoints.h"

namespace Kestrune::Zentavo::Server {
namespace {

constexpr std::size_t kMaxDeviceTokenBytes = 128;
constexpr std::size_t kKeepAliveRequests = 100000;

// When the request being served on this thread began, for the access line; unset for a request that
// httplib refused before routing it.
thread_local std::optional<std::chrono::steady_clock::time_point> requestStarted;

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

}  // namespace

GameServer::GameServer(const ServerConfig& config, GameStore& store, ServerClock& clock, bool accessLog)
    : config(config),
      store(store),
      service(config, store, clock),
      deviceLimiter(config.deviceRate),
      addressLimiter(config.addressRate),
      accessLog(accessLog) {
  if (!config.webRoot.empty()) {
    // With the API at the root, every path would be the API's and no file could be reached.
    if (config.basePath == "/") throw std::runtime_error("a web root needs a \"basePath\" other than \"/\"");
    webRoot.emplace(config.webRoot);
  }
  const auto threads = static_cast<std::size_t>(config.threads);
  http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  http.set_payload_max_length(config.maxBodyBytes);
  http.set_keep_alive_max_count(kKeepAliveRequests);
  // Answers are small and written in pieces; waiting to coalesce them costs a delayed ACK each.
  http.set_tcp_nodelay(true);

  namespace Endpoints = Protocol::Endpoints;
  Route(Endpoints::getConfig, [this](auto, auto) { return service.GetConfig(); });
  Route(Endpoints::uploadData, [this](auto device, auto body) { return service.UploadData(device, body); });
  Route(Endpoints::getRankData, [this](auto device, auto body) { return service.GetRankData(device, body); });
  Route(Endpoints::getRankReward, [this](auto device, auto) { return service.GetRankReward(device); });
  Route(Endpoints::editName, [this](auto device, auto body) { return service.EditName(device, body); });
  Route(Endpoints::getSelfRankVal, [this](auto device, auto) { return service.GetSelfRankVal(device); });
  Route(Endpoints::events, [this](auto device, auto body) { return service.PostEvents(device, body); });

  http.Get(kHealthPath, [this](const httplib::Request&, httplib::Response& response) {
    const bool healthy = this->store.IsHealthy();
    response.status = healthy ? 200 : 503;
    response.set_content(healthy ? R"({"status":"ok"})" : R"({"status":"database unavailable"})",
                         "application/json");
  });

  http.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
    requestStarted = std::chrono::steady_clock::now();
    if (!IsForWebRoot(request)) return httplib::Server::HandlerResponse::Unhandled;
    webRoot->Serve(request, response);
    return httplib::Server::HandlerResponse::Handled;
  });
  // Answers that httplib makes by itself (unknown path, body too large) get the envelope too.
  http.set_error_handler(httplib::Server::Handler([](const httplib::Request&, httplib::Response& response) {
    if (response.body.empty()) Send(response, GameService::Rejection(response.status));
  }));
  http.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
    if (this->accessLog) LogAccess(request, response);
  });
}

void GameServer::Route(const Protocol::Endpoint& endpoint, Operation operation) {
  const bool post = endpoint.IsPost();
  auto handler = [this, post, operation = std::move(operation)](const httplib::Request& request,
                                                                httplib::Response& response) {
    Handle(request, response, post, operation);
  };
  const std::string path = config.basePath + std::string(endpoint.path);
  if (post) {
    http.Post(path, handler);
  } else {
    http.Get(path, handler);
  }
}

std::optional<ServiceAnswer> GameServer::Authorize(const httplib::Request& request, bool post) {
  if (!addressLimiter.Allow(request.remote_addr)) return GameService::Rejection(429);
  const std::string device = request.get_header_value("Device-Token");
  if (device.empty() || device.size() > kMaxDeviceTokenBytes) return GameService::Rejection(400);
  const std::string bundle = request.get_header_value("Bundle-Identifier");
  const auto& accepted = config.bundleIdentifiers;
  if (std::find(accepted.begin(), accepted.end(), bundle) == accepted.end())
    return GameService::Rejection(403);
  std::optional<std::string_view> body;
  if (post) body = request.body;
  if (!SameSecret(request.get_header_value("Api-Signature"), ApiSignature(device, config.key, body))) {
    return GameService::Rejection(401);
  }
  // Counted only once the device has proven itself, so nobody can use up another device's budget.
  if (!deviceLimiter.Allow(device)) return GameService::Rejection(429);
  return std::nullopt;
}

void GameServer::Handle(const httplib::Request& request, httplib::Response& response, bool post,
                        const Operation& operation) {
  if (auto refused = Authorize(request, post)) return Send(response, *refused);
  try {
    Send(response, operation(request.get_header_value("Device-Token"), request.body));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "error path=\"%s\" what=\"%s\"\n", LogSafe(request.path).c_str(),
                 LogSafe(e.what()).c_str());
    Send(response, GameService::Rejection(500));
  }
}

void GameServer::Send(httplib::Response& response, const ServiceAnswer& answer) {
  response.status = answer.status;
  response.set_content(answer.body.dump(), "application/json");
}

bool GameServer::IsForWebRoot(const httplib::Request& request) const {
  if (!webRoot || (request.method != "GET" && request.method != "HEAD")) return false;
  // The API's paths stay the API's even where the folder holds a file of the same name.
  return request.path != kHealthPath && request.path.compare(0, config.basePath.size(), config.basePath) != 0;
}

void GameServer::LogAccess(const httplib::Request& request, const httplib::Response& response) const {
  const double ms =
      requestStarted
          ? std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - *requestStarted)
                .count()
          : 0.0;
  requestStarted.reset();
  std::fprintf(stderr, "access method=%s path=\"%s\" status=%d ms=%.3f remote=%s\n",
               LogSafe(request.method).c_str(), LogSafe(request.path).c_str(), response.status, ms,
               LogSafe(request.remote_addr).c_str());
}

int GameServer::Bind(const std::string& host, int port) {
  if (port == 0) return http.bind_to_any_port(host);
  return http.bind_to_port(host, port) ? port : -1;
}

bool GameServer::Run() {
  return http.listen_after_bind();
}

void GameServer::Stop() {
  http.stop();
}

}  // namespace Kestrune::Zentavo::Server
