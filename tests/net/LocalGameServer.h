#pragma once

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
#include "support/LocalHttpServer.h"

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

  LocalGameServer()
      : http_([this](httplib::Server& server) {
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
          server.Get("/api/(\\w+)", handle);
          server.Post("/api/(\\w+)", handle);
        }) {}

  void Answer(const std::string& endpoint, int status, std::string body) {
    std::lock_guard lock(mutex_);
    answers_[endpoint] = {status, std::move(body)};
  }
  std::vector<Received> Requests() const {
    std::lock_guard lock(mutex_);
    return received_;
  }
  std::string BaseUrl() const { return http_.Url("/api/"); }

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::pair<int, std::string>> answers_;
  std::vector<Received> received_;
  // Last, so that the server stops before the answers it reads go.
  LocalHttpServer http_;
};

// A base address on 127.0.0.1 where nothing listens: connections are refused.
inline std::string RefusedBaseUrl() {
  return "http://127.0.0.1:" + std::to_string(UnusedPort()) + "/api/";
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
