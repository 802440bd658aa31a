#pragma once

#include <httplib.h>

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace ServerTest {

constexpr const char* kKey = "0123456789abcdefABCDEF0123456789";
constexpr const char* kBundle = "com.kestrune.zentavo";

// One answer: the HTTP status and the parsed body (null when it is not JSON).
struct Answer {
  int status = 0;
  nlohmann::ordered_json body;
  // The answer's "code", or 0 when there is none.
  int Code() const;
  const nlohmann::ordered_json& Data() const { return body.at("data"); }
};

// The headers of one request; tests change single ones to forge requests.
struct Headers {
  std::optional<std::string> device;
  std::optional<std::string> bundle = kBundle;
  // The signature to send instead of the right one.
  std::optional<std::string> signature;
};

// Talks to a server on 127.0.0.1 the way the game does: raw HTTP with the four headers, signed with
// the shared signing function.
class ServerClient {
 public:
  explicit ServerClient(int port, std::string basePath = "/api/");

  Answer Get(const std::string& endpoint, const std::string& device);
  Answer Post(const std::string& endpoint, const std::string& device, const std::string& body);
  // A request with the headers as given; a body makes it a POST.
  Answer Send(const std::string& endpoint, const Headers& headers, const std::optional<std::string>& body);
  Answer Health();

 private:
  httplib::Client http;
  std::string basePath;
};

}  // namespace ServerTest
