/*
 * Answers a request with an exchange that is already done and failed, so there is nothing left for
 * Poll to complete.
 */
#include "platform/core/OfflineHttpClient.h"

namespace Platform {

std::shared_ptr<HttpExchange> OfflineHttpClient::Send(HttpRequest request) {
  auto exchange = std::make_shared<HttpExchange>();
  exchange->request = std::move(request);
  exchange->done = true;
  exchange->result.ok = false;
  exchange->result.error = "network unavailable";
  return exchange;
}

}  // namespace Platform
