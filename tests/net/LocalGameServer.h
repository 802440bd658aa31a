#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Sequence.h"
#include "platform/desktop/CurlHttpClient.h"
#include "platform/headless/HeadlessApp.h"

namespace ServerTesting {

// Keys of the two servers that the tests sign for (32 letters and digits, like the real ones).
inline constexpr const char* kProductionKey = "ProdKey0123456789abcdefghijklmno";
inline constexpr const char* kDevelopmentKey = "DevKey00123456789abcdefghijklmno";

// A game server on 127.0.0.1 for one test: each endpoint under "/api/" answers with the status and
// text the test gives it (404 until then), and every request is kept as it arrived.
class LocalGameServer {
 public:
  struct Received {
    std::string method;
    std::string endpoint;
    std::string body;
    httplib::Headers headers;
    std::string Header(const char* name) const {
      const auto it = headers.find(name);
      return it == headers.end() ? std::string() : it->second;
    }
  };

  LocalGameServer() {
    const auto handle = [this](const httplib::Request& request, httplib::Response& response) {
      const std::string endpoint = request.matches[1];
      std::lock_guard lock(mutex_);
      received_.push_back({request.method, endpoint, request.body, request.headers});
      const auto it = answers_.find(endpoint);
      if (it == answers_.end()) {
        response.status = 404;
        return;
      }
      response.status = it->second.first;
      response.set_content(it->second.second, "application/json");
    };
    server_.Get("/api/(\\w+)", handle);
    server_.Post("/api/(\\w+)", handle);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LocalGameServer() {
    server_.stop();
    thread_.join();
  }

  void Answer(const std::string& endpoint, int status, std::string body) {
    std::lock_guard lock(mutex_);
    answers_[endpoint] = {status, std::move(body)};
  }
  std::vector<Received> Requests() const {
    std::lock_guard lock(mutex_);
    return received_;
  }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/api/"; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::map<std::string, std::pair<int, std::string>> answers_;
  std::vector<Received> received_;
};

// A port on 127.0.0.1 that takes connections into its backlog and never answers.
class SilentPort {
 public:
  SilentPort() {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(socket_, 4);
    socklen_t length = sizeof address;
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentPort() { ::close(socket_); }
  SilentPort(const SilentPort&) = delete;
  SilentPort& operator=(const SilentPort&) = delete;
  int Port() const { return port_; }
  int Socket() const { return socket_; }

 private:
  int socket_ = -1;
  int port_ = 0;
};

// A base address on 127.0.0.1 where nothing listens: connections are refused.
inline std::string RefusedBaseUrl() {
  const SilentPort probe;
  return "http://127.0.0.1:" + std::to_string(probe.Port()) + "/api/";  // closed again when the probe goes
}

// Sets an environment variable for the life of the object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() { ::unsetenv(name_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
};

// A headless run whose production server is `server` (and whose development server is `development`),
// with the real HTTP client; sequences of the static request layer run on `owner`.
class ServerRun {
 public:
  explicit ServerRun(const std::string& production, const std::string& development = RefusedBaseUrl(),
                     Platform::HeadlessApp::Options options = {})
      : productionUrl_("ZENTAVO_PRODUCTION_SERVER_URL", production),
        productionKey_("ZENTAVO_PRODUCTION_SERVER_KEY", kProductionKey),
        developmentUrl_("ZENTAVO_DEVELOPMENT_SERVER_URL", development),
        developmentKey_("ZENTAVO_DEVELOPMENT_SERVER_KEY", kDevelopmentKey),
        app(WithRealHttp(std::move(options))) {}

  // Runs frames until the sequence ends, giving the local server real time to answer; returns the
  // frames that ran.
  int RunUntilDone(const Platform::SequenceHandle& sequence) {
    int frames = 0;
    while (sequence.IsRunning() && frames < 3000) {
      app.Step();
      ++frames;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return frames;
  }
  int Run(Platform::Sequence sequence) { return RunUntilDone(owner.StartSequence(std::move(sequence))); }

 private:
  static Platform::HeadlessApp::Options WithRealHttp(Platform::HeadlessApp::Options options) {
    options.http = std::make_unique<Platform::CurlHttpClient>();
    return options;
  }
  ScopedVariable productionUrl_;
  ScopedVariable productionKey_;
  ScopedVariable developmentUrl_;
  ScopedVariable developmentKey_;

 public:
  Platform::HeadlessApp app;
  Platform::SequenceOwner owner;
};

}  // namespace ServerTesting
