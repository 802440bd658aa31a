#pragma once

#include "platform/Http.h"

namespace Platform {

// An HTTP client for runs without a network: every request ends at once with a network error.
class OfflineHttpClient : public HttpClient {
 public:
  std::shared_ptr<HttpExchange> Send(HttpRequest request) override;
  void Poll() override {}
  void ClearCookies() override {}
};

}  // namespace Platform
