#include "net/WebRequestHelper.h"

#include "data/ConfigText.h"
#include "data/DeploymentSettings.h"
#include "net/ApiSignature.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Md5.h"
#include "platform/RunStorage.h"
#include "platform/Time.h"

namespace Kestrune::Zentavo {

using namespace Platform;

// Fixed for the life of a run: the server, the device and the key; and the last signature made.
struct WebRequestHelper::State {
  State()
      : isOnline(ConfigText::IsOnline()),
        urlB(DeploymentSettings::GetString(isOnline ? "productionServerUrl" : "developmentServerUrl")),
        getConfigUrl(urlB + "getConfig"),
        uploadDataUrl(urlB + "uploadData"),
        getRankDataUrl(urlB + "getRankData"),
        getRankRewardUrl(urlB + "getRankReward"),
        editNameUrl(urlB + "editName"),
        getSelfRankValUrl(urlB + "getSelfRankVal"),
        uuid(DeviceInfo::Get().DeviceId()),
        masterKey(DeploymentSettings::GetString(isOnline ? "productionServerKey" : "developmentServerKey")) {}

  bool isOnline;
  std::string urlB;
  std::string getConfigUrl;
  std::string uploadDataUrl;
  std::string getRankDataUrl;
  std::string getRankRewardUrl;
  std::string editNameUrl;
  std::string getSelfRankValUrl;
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

void WebRequestHelper::GetApiSignature(const std::optional<std::string>& str) {
  State& state = Current();
  std::optional<std::string_view> body;
  if (str) body = *str;
  state.inputString = ApiSignatureInput(state.uuid, state.masterKey, body);
  state.apiSignature = ApiSignature(state.uuid, state.masterKey, body);
}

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

Sequence WebRequestHelper::Send(std::string url, std::optional<std::string> body, const char* bodyLogPrefix,
                                const char* answerLogPrefix, std::string& result) {
  HttpRequest request;
  request.url = std::move(url);
  if (body) {
    request.method = "POST";
    request.body = *body;
  }
  SetHeader(request, body);
  const auto exchange = HttpClient::Get().Send(std::move(request));
  // The time-out is also measured on the frame loop's clock, so that it holds the same way on every
  // backend and a run that stands still (in the background, or a test's virtual clock) waits with it.
  const double deadline = Time::RunningTime() + TimeoutSeconds;
  // A named awaiter: GCC 12 destroys a temporary one that holds captures twice.
  const WaitUntil answerOrDeadline{
      [exchange, deadline] { return exchange->done || Time::RunningTime() >= deadline; }};
  co_await answerOrDeadline;

  if (body) Log::Write(bodyLogPrefix + *body);
  if (!exchange->done) {
    Log::Write("Request timeout");
    result.clear();
  } else if (!exchange->result.ok) {
    Log::Write(exchange->result.error);
    result.clear();
  } else {
    Log::Write(answerLogPrefix + exchange->result.body);
    result = exchange->result.body;
  }
}

Sequence WebRequestHelper::GetConfig() {
  return Send(Current().getConfigUrl, std::nullopt, "", "GetConfig--", GetConfigText);
}

Sequence WebRequestHelper::UploadData(std::string str) {
  return Send(Current().uploadDataUrl, std::move(str), "MyUp--", "UploadData--", UploadDataText);
}

Sequence WebRequestHelper::GetRankData(std::string str) {
  return Send(Current().getRankDataUrl, std::move(str), "", "GetRankData--", GetRankDataText);
}

Sequence WebRequestHelper::GetRankReward() {
  return Send(Current().getRankRewardUrl, std::nullopt, "", "GetRankReward--", GetRankRewardText);
}

Sequence WebRequestHelper::EditName(std::string str) {
  return Send(Current().editNameUrl, std::move(str), "", "EditName--", EditNameText);
}

Sequence WebRequestHelper::GetSelfRankVal() {
  return Send(Current().getSelfRankValUrl, std::nullopt, "", "SelfRankVal--", GetSelfRankValText);
}

}  // namespace Kestrune::Zentavo
