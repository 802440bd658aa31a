#pragma once

#include <map>
#include <memory>

#include "platform/Http.h"

typedef void CURLM;
typedef void CURL;

namespace Platform {

// HTTP through libcurl's multi interface: transfers run while the frame loop polls the client.
// No cookies are kept between requests, so there are none to clear.
class CurlHttpClient : public HttpClient {
 public:
  CurlHttpClient();
  ~CurlHttpClient() override;

  std::shared_ptr<HttpExchange> Send(HttpRequest request) override;
  void Poll() override;
  void ClearCookies() override {}

 private:
  struct Transfer;
  CURLM* multi_ = nullptr;
  std::map<CURL*, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace Platform
