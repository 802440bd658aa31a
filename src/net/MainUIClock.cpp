#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "data/ConfigText.h"
#include "data/DateTimeHelper.h"
#include "data/PlayerDataKey.h"
#include "net/RemoteConfig.h"
#include "net/WebRequestHelper.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

using namespace Platform;
using Key = PlayerDataKey;

Platform::DateTime MainUI::GetServerDateTime() const {
  if (nowServerTime <= 0) return Platform::DateTime::NowLocal();
  return DateTimeHelper::TimeStampToDateTime(nowServerTime);
}

void MainUI::StartServerClock() {
  if (serverClock.IsRunning()) return;
  serverClock = StartSequence(NowServerTimeUpdate());
  Application::SetPauseListener([self = WeakRef<MainUI>(this)](bool paused) {
    if (MainUI* mainUI = self.Get()) mainUI->StartSequence(mainUI->OnApplicationPause(paused));
  });
}

Sequence MainUI::NowServerTimeUpdate() {
  for (;;) {
    ++nowServerTime;
    co_await WaitSeconds{1};
  }
}

int MainUI::GetRemainSecond(int startTime, int periodTime, int nowTime) {
  const int64_t r = int64_t{startTime} + periodTime - nowTime;
  int64_t remain = r;
  if (r < 0) remain = periodTime == 0 ? r : periodTime - (-r) % periodTime;
  return static_cast<int>(
      std::clamp<int64_t>(remain, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string MainUI::GetTimeTextBySecond(int totalSecond) {
  // A count-down that has run past its end shows its end.
  const int total = std::max(totalSecond, 0);
  const int hours = total / 3600;
  const int minutes = total / 60 % 60;
  const int seconds = total % 60;
  char text[32];
  if (hours > 0) {
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, seconds);
  } else {
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
  }
  return text;
}

int MainUI::GetSecondByTimeSpan(std::chrono::seconds ts, bool isLong) {
  if (!isLong && ts.count() > 3600) return 10000;
  return static_cast<int>(ts.count());
}

int MainUI::GetDayOfWeek() const {
  const int weekday = GetServerDateTime().weekday;
  return weekday == 0 ? 7 : weekday;
}

bool MainUI::IsRankFinished() const {
  const int64_t last = GetIntByKey(Key::lastRankStartTime);
  const int64_t since = rankStartTime - last;
  Log::Write(std::to_string(since) + "rankStartTime - lastTime");
  return last < 1 || since > rankPeriod;
}

void MainUI::InitOther() {
  RunDayStart();
}

Sequence MainUI::OnApplicationPause(bool pause) {
  if (pause) {
    Log::Write("进入后台");
    co_return;
  }
  Log::Write("进入前台");
  co_await SetTheTime();
  PopRankDaley();
}

Sequence MainUI::SetTheTime() {
  std::string answer;
  co_await WebRequestHelper::GetConfig(answer);
  nowServerTime =
      remoteConfig->Refresh(answer).value_or(DateTimeHelper::DateTimeToTimeStamp32(DateTime::NowLocal()));

  const int oldRankRemain = rankRemain;
  rankRemain = GetRemainSecond(rankStartTime, rankPeriod, nowServerTime);
  if (oldRankRemain <= 0) StartSequence(RankCountDown());
  // The task period is counted from the local midnight of the server date.
  taskRemain = GetRemainSecond(DateTimeHelper::DateTimeToTimeStamp32(GetServerDateTime().DatePart()),
                               taskPeriod, nowServerTime);
}

}  // namespace Kestrune::Zentavo
