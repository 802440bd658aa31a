/*
 * Copies the chosen configuration document into the clock's ranking and task values. ChooseConfig
 * must run before InitConfig, because it picks the document and records in isNetWork whether the
 * server supplied it. The time is set first, then the clock starts, and the other values follow.
 */
#include <algorithm>
#include <optional>

#include "data/DateTimeHelper.h"
#include "data/ServerClock.h"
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
  // The document's time counts only when the server has just sent it. A cached document carries an
  // old time, so the device clock is used, while its periods and rewards are still taken.
  if (remoteConfig->isNetWork && config) {
    clock->nowServerTime = config->time;
    Log::Write("使用服务器时间" + DateTimeHelper::TimeStampToDateTime(clock->nowServerTime).ToText());
  } else {
    clock->nowServerTime = DateTimeHelper::DateTimeToTimeStamp32(DateTime::NowLocal());
    Log::Write("使用本地时间" + DateTimeHelper::TimeStampToDateTime(clock->nowServerTime).ToText());
  }
  StartServerClock();

  if (!config) {
    Log::Write("The configuration document cannot be read; the ranking and the tasks keep their values");
    return;
  }
  clock->rankStartTime = config->rankStartTime;
  clock->rankPeriod = config->rankPeriod;
  clock->rankUserLevel = config->rankUserLevel;
  // Places 4 to 10 share the fourth amount.
  for (size_t place = 0; place < clock->rankRewardList.size(); ++place) {
    // Places count from 0 here: with four amounts, place 9 takes index min(9, 3) = 3.
    clock->rankRewardList[place] = config->rankRewards[std::min(place, config->rankRewards.size() - 1)];
  }
  clock->taskPeriod = config->taskPeriod;
  clock->taskUserLevel = config->taskUserLevel;
  // The loop is bounded by taskInfo, so the document must hold at least as many days.
  for (size_t day = 0; day < clock->taskInfo.size(); ++day) {
    clock->taskInfo[day] = {config->tasks[day].target, config->tasks[day].reward};
  }
  Log::Write("rankStartTime---------------" +
             DateTimeHelper::TimeStampToDateTime(clock->rankStartTime).ToText());
  Log::Write("rankPeriod---------------" + std::to_string(clock->rankPeriod));
}

}  // namespace Kestrune::Zentavo
