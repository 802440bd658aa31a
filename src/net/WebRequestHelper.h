#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Http.h"
#include "platform/Sequence.h"
#include "protocol/Endpoints.h"

namespace Kestrune::Zentavo {

// All traffic with the game server: six signed requests of the endpoint table, each a timed sequence
// that hands the answer's text to its caller in `answer` ("" when the request failed). The layer
// parses nothing; the callers read the answer with the protocol's documents.
class WebRequestHelper {
 public:
  // "getConfig" (GET): the configuration document.
  static Platform::Sequence GetConfig(std::string& answer);
  // "uploadData" (POST): the upload record, or " " to ask for the device's player.
  static Platform::Sequence UploadData(std::string str, std::string& answer);
  // "getRankData" (POST): {"is_get_rank": ...}.
  static Platform::Sequence GetRankData(std::string str, std::string& answer);
  // "getRankReward" (GET).
  static Platform::Sequence GetRankReward(std::string& answer);
  // "editName" (POST): {"name": ...}.
  static Platform::Sequence EditName(std::string str, std::string& answer);
  // "getSelfRankVal" (GET).
  static Platform::Sequence GetSelfRankVal(std::string& answer);

  // A request sent ahead of the sequence that takes its answer: the start-up sends its first two while
  // the loading page still waits.
  struct Sent {
    const Protocol::Endpoint* endpoint = nullptr;
    std::optional<std::string> body;
    const char* bodyLogPrefix = "";
    std::shared_ptr<Platform::HttpExchange> exchange;
    // On the frame loop's clock.
    double deadline = 0;
  };
  // Sends what `GetConfig` and `UploadData` send, without waiting for the answer.
  static Sent SendGetConfig();
  static Sent SendUploadData(std::string str);
  // Waits for the answer of `sent` and hands it over as the request's own sequence does.
  static Platform::Sequence Await(Sent sent, std::string& answer);

  // Signs the request and sets its time-out and headers; `str` is the body, or nothing for a GET.
  static void SetHeader(Platform::HttpRequest& request, const std::optional<std::string>& str);
  // Computes `inputString` and `apiSignature` for the body `str` (nothing for a GET).
  static void GetApiSignature(const std::optional<std::string>& str);
  // The MD5 digest of the text's bytes as 32 lower-case hexadecimal digits.
  static std::string GetMD5Hash(std::string_view input);

  // The server of this run: production or development, as the deployment chooses.
  static bool isOnline();
  // The base address every endpoint path is appended to.
  static const std::string& urlB();
  // The device identifier sent as "Device-Token".
  static const std::string& uuid();
  // The text last signed, and its signature.
  static const std::string& inputString();
  static const std::string& apiSignature();

  // Points every later run of this process at the server `url` (a base address ending in "/api/",
  // say), signing with `key`; an empty argument keeps the deployment's value.
  static void UseServer(const std::string& url, const std::string& key);
  // Points every later run of this process at the same endpoints on `origin` ("https://host:port"),
  // the server a page was loaded from; the signing keys stay the deployment's.
  static void UseServerOrigin(std::string_view origin);
  // `url` with its scheme, host and port replaced by `origin`; the path and query stay.
  static std::string WithOrigin(std::string_view url, std::string_view origin);

  // Seconds a request may take before it counts as failed, on the frame loop's clock.
  static constexpr double TimeoutSeconds = 3;

 private:
  struct State;
  static State& Current();
  // Sends one request of `endpoint`, `body` for a POST; a POST's body is logged after `bodyLogPrefix`,
  // the answer after the endpoint's name and "--".
  static Sent Begin(const Protocol::Endpoint& endpoint, std::optional<std::string> body,
                    const char* bodyLogPrefix);
  static Platform::Sequence Send(const Protocol::Endpoint& endpoint, std::optional<std::string> body,
                                 const char* bodyLogPrefix, std::string& answer);
};

}  // namespace Kestrune::Zentavo
