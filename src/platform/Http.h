#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

// One HTTP request as the game builds it.
struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  // Sent as the raw body (POST); no content type is added.
  std::string body;
  double timeoutSeconds = 30;
};

// The outcome of a request. `ok` is false for network errors, time-outs and HTTP error statuses.
struct HttpResult {
  bool ok = false;
  long status = 0;
  std::string body;
  std::string error;

  // The result of a request that the server answered: an HTTP error status fails, with its status
  // line as the error.
  static HttpResult Answered(long status, std::string body) {
    HttpResult result{status < 400, status, std::move(body), {}};
    if (!result.ok) result.error = "HTTP/1.1 " + std::to_string(status);
    return result;
  }
};

// A request in flight; the client marks it done on the frame loop when it ends.
struct HttpExchange {
  HttpRequest request;
  bool done = false;
  HttpResult result;
};

// The HTTP client. Requests run in the background of the frame loop, which polls the client once a
// frame; a sequence waits for one with `co_await WaitUntil{[e] { return e->done; }}`.
class HttpClient {
 public:
  virtual ~HttpClient() = default;
  static HttpClient& Get();

  virtual std::shared_ptr<HttpExchange> Send(HttpRequest request) = 0;
  // Moves finished transfers to their exchanges; called by the frame loop.
  virtual void Poll() = 0;
  virtual void ClearCookies() = 0;
};

}  // namespace Platform
