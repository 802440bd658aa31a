/*
 * Picks the configuration document to use and copies its settings into the fields. ChooseConfig
 * must run first: it sets getConfigJson and isNetWork, from which InitConfig takes the time and
 * the ranking and task values.
 */
#include "data/DateTimeHelper.h"
#include "net/JsonParser.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

using namespace Platform;

// Only an answer that passes every check replaces the cache, so a failed request cannot spoil the
// last good copy. With no cached file the empty text parses to a discarded document, which
// InitConfig then declines to read.
void MainUI::ChooseConfig(const std::string& answer, const std::string& cachedConfigPath) {
  getConfigJson = JsonParser::Parse(answer);
  const auto code = JsonParser::Get_code(getConfigJson);
  isNetWork = code && *code != 500 && JsonParser::IsConfigReadable(getConfigJson);
  if (!isNetWork) {
    getConfigJson = JsonParser::Parse(DataFolder::Get().Read(cachedConfigPath).value_or(""));
    return;
  }
  // The answer is kept as the server sent it; it has just been read as this very document.
  if (!DataFolder::Get().Write(cachedConfigPath, answer)) Log::Write("The configuration cannot be cached");
}

void MainUI::InitConfig() {
  const auto serverTime = JsonParser::Get_time(getConfigJson);
  // A cached document also has a time, but it dates from when it was saved, so it counts only when
  // the answer came from the network.
  if (isNetWork && serverTime) {
    nowServerTime = *serverTime;
    Log::Write("使用服务器时间" + DateTimeHelper::TimeStampToDateTime(nowServerTime).ToText());
  } else {
    nowServerTime = DateTimeHelper::DateTimeToTimeStamp32(DateTime::NowLocal());
    Log::Write("使用本地时间" + DateTimeHelper::TimeStampToDateTime(nowServerTime).ToText());
  }
  StartServerClock();

  // Either every value of the document or none: a half-read configuration would mix two periods.
  if (!JsonParser::IsConfigReadable(getConfigJson)) {
    Log::Write("The configuration document cannot be read; the ranking and the tasks keep their values");
    return;
  }
  // The dereferences rely on IsConfigReadable, which has tried each of these readers on the same
  // document.
  rankStartTime = *JsonParser::Get_rank_start_time(getConfigJson);
  rankPeriod = *JsonParser::Get_rank_period(getConfigJson);
  rankUserLevel = *JsonParser::Get_rank_user_level(getConfigJson);
  rankRewardList = *JsonParser::Get_rank_reward_list(getConfigJson);
  taskPeriod = *JsonParser::Get_task_period(getConfigJson);
  taskUserLevel = *JsonParser::Get_task_user_level(getConfigJson);
  taskInfo = *JsonParser::Get_task_info(getConfigJson);
  Log::Write("rankStartTime---------------" + DateTimeHelper::TimeStampToDateTime(rankStartTime).ToText());
  Log::Write("rankPeriod---------------" + std::to_string(rankPeriod));
}

}  // namespace Kestrune::Zentavo
