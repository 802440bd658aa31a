/*
 * Turns a call into one HTTP request with the game's headers, and the reply into an Answer. Get
 * and Post both go through Send, which signs device and body unless the caller supplies a
 * signature; Health goes out without those headers or the base path.
 */
#include "ServerClient.h"

#include "protocol/ApiSignature.h"

namespace ServerTest {
namespace {

Answer ToAnswer(const httplib::Result& result) {
  // No reply at all gives status 0, which no real answer has.
  if (!result) return {};
  // Parsing without exceptions yields a discarded value for bad JSON, so Code then returns 0.
  return {result->status, nlohmann::ordered_json::parse(result->body, nullptr, false)};
}

}  // namespace

int Answer::Code() const {
  if (!body.is_object() || !body.contains("code") || !body["code"].is_number_integer()) return 0;
  return body["code"].get<int>();
}

ServerClient::ServerClient(int port, std::string basePath)
    : http("127.0.0.1", port), basePath(std::move(basePath)) {
  http.set_read_timeout(10, 0);
}

Answer ServerClient::Get(const std::string& endpoint, const std::string& device) {
  return Send(endpoint, {.device = device}, std::nullopt);
}

Answer ServerClient::Post(const std::string& endpoint, const std::string& device, const std::string& body) {
  return Send(endpoint, {.device = device}, body);
}

Answer ServerClient::Send(const std::string& endpoint, const Headers& headers,
                          const std::optional<std::string>& body) {
  httplib::Headers sent;
  if (headers.device) sent.emplace("Device-Token", *headers.device);
  if (headers.bundle) sent.emplace("Bundle-Identifier", *headers.bundle);
  // The signing call is told apart an absent body (GET) from an empty one.
  std::optional<std::string_view> signedBody;
  if (body) signedBody = *body;
  sent.emplace("Api-Signature", headers.signature.value_or(Kestrune::Zentavo::ApiSignature(
                                    headers.device.value_or(""), kKey, signedBody)));
  sent.emplace("App-ver", "1.0.0");
  const std::string path = basePath + endpoint;
  if (body) return ToAnswer(http.Post(path.c_str(), sent, *body, ""));
  return ToAnswer(http.Get(path.c_str(), sent));
}

Answer ServerClient::Health() {
  return ToAnswer(http.Get("/health"));
}

}  // namespace ServerTest
