#include "net/StartUpRequests.h"

#include <optional>
#include <utility>

#include "data/JsonHelper.h"
#include "data/LocalFiles.h"
#include "data/PlayerDataKey.h"
#include "data/PlayerProfile.h"
#include "net/ProgressSync.h"
#include "net/WebRequestHelper.h"
#include "platform/RunStorage.h"
#include "protocol/Messages.h"

namespace Kestrune::Zentavo {

using namespace Platform;

// Each request sent ahead is taken once.
struct StartUpRequests::State {
  std::optional<WebRequestHelper::Sent> config;
  std::optional<WebRequestHelper::Sent> upload;
};

std::string StartUpRequests::FirstUpload() {
  if (PlayerProfile::GetIntByKey(PlayerDataKey::totalLevelNum) == 0) return " ";
  // No result has been shown yet in this run.
  return ProgressSync::Record(false, false, Protocol::kNoResultShown).ToText();
}

Sequence StartUpRequests::SendAhead() {
  LocalFiles files;
  files.Create();
  co_await files.SeedCachedConfig();
  // The returning player's record holds the progress file's stages.
  JsonHelper::InitData();
  State& state = RunStorage::Get<State>();
  state.config = WebRequestHelper::SendGetConfig();
  state.upload = WebRequestHelper::SendUploadData(FirstUpload());
}

Sequence StartUpRequests::GetConfig(std::string& answer) {
  std::optional<WebRequestHelper::Sent> sent = std::exchange(RunStorage::Get<State>().config, std::nullopt);
  if (!sent) sent = WebRequestHelper::SendGetConfig();
  co_await WebRequestHelper::Await(std::move(*sent), answer);
}

Sequence StartUpRequests::UploadData(std::string body, std::string& answer) {
  std::optional<WebRequestHelper::Sent> sent = std::exchange(RunStorage::Get<State>().upload, std::nullopt);
  if (!sent || sent->body != body) sent = WebRequestHelper::SendUploadData(std::move(body));
  co_await WebRequestHelper::Await(std::move(*sent), answer);
}

}  // namespace Kestrune::Zentavo
