#include <algorithm>
#include <optional>

#include "data/DateTimeHelper.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "protocol/JsonParser.h"
#include "protocol/Messages.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

using namespace Platform;

void MainUI::ChooseConfig(const std::string& answer, const std::string& cachedConfigPath) {
  getConfigJson = JsonParser::Parse(answer);
  const auto code = JsonParser::Get_code(getConfigJson);
  isNetWork = code && *code != Protocol::kFailureCode && Protocol::ConfigDocument::Read(getConfigJson);
  if (!isNetWork) {
    getConfigJson = JsonParser::Parse(DataFolder::Get().Read(cachedConfigPath).value_or(""));
    return;
  }
  // The answer is kept as the server sent it; it has just been read as this very document.
  if (!DataFolder::Get().Write(cachedConfigPath, answer)) Log::Write("The configuration cannot be cached");
}

void MainUI::InitConfig() {
  // Either every value of the document or none: a half-read configuration would mix two periods.
  const std::optional<Protocol::ConfigDocument> config = Protocol::ConfigDocument::Read(getConfigJson);
  if (isNetWork && config) {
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
