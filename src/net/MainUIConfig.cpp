#include <algorithm>
#include <optional>

#include "data/DateTimeHelper.h"
#include "net/RemoteConfig.h"
#include "platform/Log.h"
#include "protocol/Messages.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

using namespace Platform;

void MainUI::ChooseConfig(const std::string& answer, const std::string& cachedConfigPath) {
  remoteConfig->Choose(answer, cachedConfigPath);
}

void MainUI::InitConfig() {
  // Either every value of the document or none: a half-read configuration would mix two periods.
  const std::optional<Protocol::ConfigDocument> config = remoteConfig->Document();
  if (remoteConfig->isNetWork && config) {
    nowServerTime = config->time;
    Log::Write("使用服务器时间" + DateTimeHelper::TimeStampToDateTime(nowServerTime).ToText());
  } else {
    nowServerTime = DateTimeHelper::DateTimeToTimeStamp32(DateTime::NowLocal());
    Log::Write("使用本地时间" + DateTimeHelper::TimeStampToDateTime(nowServerTime).ToText());
  }
  StartServerClock();

  if (!config) {
    Log::Write("The configuration document cannot be read; the ranking and the tasks keep their values");
    return;
  }
  rankStartTime = config->rankStartTime;
  rankPeriod = config->rankPeriod;
  rankUserLevel = config->rankUserLevel;
  // Places 4 to 10 share the fourth amount.
  for (size_t place = 0; place < rankRewardList.size(); ++place) {
    rankRewardList[place] = config->rankRewards[std::min(place, config->rankRewards.size() - 1)];
  }
  taskPeriod = config->taskPeriod;
  taskUserLevel = config->taskUserLevel;
  for (size_t day = 0; day < taskInfo.size(); ++day) {
    taskInfo[day] = {config->tasks[day].target, config->tasks[day].reward};
  }
  Log::Write("rankStartTime---------------" + DateTimeHelper::TimeStampToDateTime(rankStartTime).ToText());
  Log::Write("rankPeriod---------------" + std::to_string(rankPeriod));
}

}  // namespace Kestrune::Zentavo
