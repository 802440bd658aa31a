#include "net/WebRequestHelper.h"

#include "data/ConfigText.h"
#include "data/DeploymentSettings.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Md5.h"
#include "platform/RunStorage.h"
#include "platform/Time.h"
#include "protocol/ApiSignature.h"

namespace Kestrune::Zentavo {

using namespace Platform;

// Fixed for the life of a run: the server, the device and the key; and the last signature made.
struct WebRequestHelper::State {
  State()
      : isOnline(ConfigText::IsOnline()),
        urlB(DeploymentSettings::GetString(isOnline ? "productionServerUrl" : "developmentServerUrl")),
        uuid(DeviceInfo::Get().DeviceId()),
        masterKey(DeploymentSettings::GetString(isOnline ? "productionServerKey" : "developmentServerKey")) {}

  bool isOnline;
  std::string urlB;
  std::string uuid;
  std::string masterKey;
  std::string inputString;
  std::string apiSignature;
};

WebRequestHelper::State& WebRequestHelper::Current() {
  return RunStorage::Get<State>();
}

bool WebRequestHelper::isOnline() {
  return Current().isOnline;
}
const std::string& WebRequestHelper::urlB() {
  return Current().urlB;
}
const std::string& WebRequestHelper::uuid() {
  return Current().uuid;
}
const std::string& WebRequestHelper::inputString() {
  return Current().inputString;
}
const std::string& WebRequestHelper::apiSignature() {
  return Current().apiSignature;
}

// Overrides the production and development settings alike, so it works whichever of them State
// selects. An empty argument leaves its setting alone.
void WebRequestHelper::UseServer(const std::string& url, const std::string& key) {
  for (const char* setting : {"productionServerUrl", "developmentServerUrl"}) {
    if (!url.empty()) DeploymentSettings::SetOverride(setting, url);
  }
  for (const char* setting : {"productionServerKey", "developmentServerKey"}) {
    if (!key.empty()) DeploymentSettings::SetOverride(setting, key);
  }
}

void WebRequestHelper::UseServerOrigin(std::string_view origin) {
  for (const char* setting : {"productionServerUrl", "developmentServerUrl"}) {
    DeploymentSettings::SetOverride(setting, WithOrigin(DeploymentSettings::GetString(setting), origin));
  }
}

std::string WebRequestHelper::WithOrigin(std::string_view url, std::string_view origin) {
  while (origin.ends_with('/')) origin.remove_suffix(1);
  const size_t scheme = url.find("://");
  const size_t pathStart = scheme == std::string_view::npos ? 0 : url.find_first_of("/?#", scheme + 3);
  const std::string_view path =
      pathStart == std::string_view::npos ? std::string_view() : url.substr(pathStart);
  std::string joined(origin);
  if (!path.starts_with('/')) joined += '/';
  joined += path;
  return joined;
}

std::string WebRequestHelper::GetMD5Hash(std::string_view input) {
  return Md5Hex(input);
}

// Without a string the signed text ends after the key, as for a GET; with one, even an empty one,
// a colon and the body follow.
void WebRequestHelper::GetApiSignature(const std::optional<std::string>& str) {
  State& state = Current();
  std::optional<std::string_view> body;
  if (str) body = *str;
  state.inputString = ApiSignatureInput(state.uuid, state.masterKey, body);
  state.apiSignature = ApiSignature(state.uuid, state.masterKey, body);
}

// The string must be exactly the body that is sent, because the signature covers it. The
// assignment replaces any headers the request already had.
void WebRequestHelper::SetHeader(HttpRequest& request, const std::optional<std::string>& str) {
  GetApiSignature(str);
  request.timeoutSeconds = TimeoutSeconds;
  const State& state = Current();
  const DeviceInfo& device = DeviceInfo::Get();
  request.headers = {{"Device-Token", state.uuid},
                     {"Bundle-Identifier", device.PackageId()},
                     {"Api-Signature", state.apiSignature},
                     {"App-ver", device.Version()}};
  HttpClient::Get().ClearCookies();
}

WebRequestHelper::Sent WebRequestHelper::Begin(const Protocol::Endpoint& endpoint,
                                               std::optional<std::string> body, const char* bodyLogPrefix) {
  HttpRequest request;
  request.url = Current().urlB + std::string(endpoint.path);
  if (endpoint.IsPost()) {
    if (!body) body = std::string();
    request.method = "POST";
    request.body = *body;
  }
  SetHeader(request, body);
  Sent sent{&endpoint, std::move(body), bodyLogPrefix, HttpClient::Get().Send(std::move(request)), 0};
  // The time-out is also measured on the frame loop's clock, so that it holds the same way on every
  // backend and a run that stands still (in the background, or a test's virtual clock) waits with it.
  sent.deadline = Time::RunningTime() + TimeoutSeconds;
  return sent;
}

Sequence WebRequestHelper::Await(Sent sent, std::string& answer) {
  const std::shared_ptr<HttpExchange> exchange = sent.exchange;
  const double deadline = sent.deadline;
  // A named awaiter: GCC 12 destroys a temporary one that holds captures twice.
  const WaitUntil answerOrDeadline{
      [exchange, deadline] { return exchange->done || Time::RunningTime() >= deadline; }};
  co_await answerOrDeadline;

  if (sent.body) Log::Write(sent.bodyLogPrefix + *sent.body);
  if (!exchange->done) {
    Log::Write("Request timeout");
    answer.clear();
  } else if (!exchange->result.ok) {
    Log::Write(exchange->result.error);
    answer.clear();
  } else {
    Log::Write(std::string(sent.endpoint->name) + "--" + exchange->result.body);
    answer = exchange->result.body;
  }
}

Sequence WebRequestHelper::Send(const Protocol::Endpoint& endpoint, std::optional<std::string> body,
                                const char* bodyLogPrefix, std::string& answer) {
  // Named, not a temporary of the awaited expression: GCC 12 destroys those twice.
  Sent sent = Begin(endpoint, std::move(body), bodyLogPrefix);
  co_await Await(std::move(sent), answer);
}

WebRequestHelper::Sent WebRequestHelper::SendGetConfig() {
  return Begin(Protocol::Endpoints::getConfig, std::nullopt, "");
}

WebRequestHelper::Sent WebRequestHelper::SendUploadData(std::string str) {
  return Begin(Protocol::Endpoints::uploadData, std::move(str), "MyUp--");
}

// Sent as the sequence starts, like every request.
Sequence WebRequestHelper::GetConfig(std::string& answer) {
  Sent sent = SendGetConfig();
  co_await Await(std::move(sent), answer);
}

Sequence WebRequestHelper::UploadData(std::string str, std::string& answer) {
  Sent sent = SendUploadData(std::move(str));
  co_await Await(std::move(sent), answer);
}

Sequence WebRequestHelper::GetRankData(std::string str, std::string& answer) {
  return Send(Protocol::Endpoints::getRankData, std::move(str), "", answer);
}

Sequence WebRequestHelper::GetRankReward(std::string& answer) {
  return Send(Protocol::Endpoints::getRankReward, std::nullopt, "", answer);
}

Sequence WebRequestHelper::EditName(std::string str, std::string& answer) {
  return Send(Protocol::Endpoints::editName, std::move(str), "", answer);
}

Sequence WebRequestHelper::GetSelfRankVal(std::string& answer) {
  return Send(Protocol::Endpoints::getSelfRankVal, std::nullopt, "", answer);
}

}  // namespace Kestrune::Zentavo
