#include "net/WebRequestHelper.h"

#include "platform/Log.h"

namespace Kestrune::Zentavo {

std::string WebRequestHelper::GetConfigText;
std::string WebRequestHelper::UploadDataText;
std::string WebRequestHelper::GetRankDataText;
std::string WebRequestHelper::GetRankRewardText;
std::string WebRequestHelper::EditNameText;
std::string WebRequestHelper::GetSelfRankValText;

namespace {

// No request is sent yet: every request fails at once, so callers take their offline paths.
Platform::Sequence Fail(const char* request, std::string& result) {
  Platform::Log::Write(std::string(request) + ": the game server is not connected yet");
  result.clear();
  co_return;
}

}  // namespace

Platform::Sequence WebRequestHelper::GetConfig() {
  return Fail("getConfig", GetConfigText);
}
Platform::Sequence WebRequestHelper::UploadData(std::string) {
  return Fail("uploadData", UploadDataText);
}
Platform::Sequence WebRequestHelper::GetRankData(std::string) {
  return Fail("getRankData", GetRankDataText);
}
Platform::Sequence WebRequestHelper::GetRankReward() {
  return Fail("getRankReward", GetRankRewardText);
}
Platform::Sequence WebRequestHelper::EditName(std::string) {
  return Fail("editName", EditNameText);
}
Platform::Sequence WebRequestHelper::GetSelfRankVal() {
  return Fail("getSelfRankVal", GetSelfRankValText);
}

}  // namespace Kestrune::Zentavo
