#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Http.h"

namespace Platform {

// HTTP through the browser's fetch: the page's cookies go with requests to its own origin, a
// request is aborted at its time-out, and answers that arrive between frames wait for Poll().
// Redirects are followed by the browser, within http and https.
class FetchHttpClient : public HttpClient {
 public:
  FetchHttpClient();
  ~FetchHttpClient() override;
  FetchHttpClient(const FetchHttpClient&) = delete;
  FetchHttpClient& operator=(const FetchHttpClient&) = delete;

  std::shared_ptr<HttpExchange> Send(HttpRequest request) override;
  void Poll() override;
  // Expires the cookies a script can see; HttpOnly cookies are out of a page's reach and stay.
  void ClearCookies() override;

  // The page's scheme, host and port ("https://example.org"), or "" outside a page.
  static std::string PageOrigin();

  // Called by the page's script when a transfer ends: `status` 0 with `error` for a failure.
  void Finish(int id, long status, std::string body, std::string error);

 private:
  int nextId_ = 1;
  std::map<int, std::shared_ptr<HttpExchange>> running_;
  // Ended between frames, handed to their exchanges by the next Poll().
  std::vector<std::pair<int, HttpResult>> finished_;
};

}  // namespace Platform
