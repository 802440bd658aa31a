/*
 * Keeps the server time and the remaining times derived from it in step. The clock is started
 * once, and each return from the background asks for the time again through SetTheTime, which sets
 * the time first and then works out what remains of the ranking and task periods.
 */
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "data/ConfigText.h"
#include "data/DateTimeHelper.h"
#include "data/PlayerDataKey.h"
#include "data/ServerClock.h"
#include "net/RemoteConfig.h"
#include "net/WebRequestHelper.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

using namespace Platform;
using Key = PlayerDataKey;

namespace {

// The app goes to (`pause`) or comes back from the background: back, the clock is set again.
Sequence OnApplicationPause(MainUI& mainUI, bool pause) {
  if (pause) {
    Log::Write("进入后台");
    co_return;
  }
  Log::Write("进入前台");
  co_await mainUI.SetTheTime();
  mainUI.PopRankDaley();
}

}  // namespace

// The early return also keeps the pause listener from being set twice. The listener holds a weak
// reference, as it may outlive MainUI.
void MainUI::StartServerClock() {
  if (serverClock.IsRunning()) return;
  serverClock = StartSequence(clock->NowServerTimeUpdate());
  Application::SetPauseListener([self = WeakRef<MainUI>(this)](bool paused) {
    if (MainUI* mainUI = self.Get()) mainUI->StartSequence(OnApplicationPause(*mainUI, paused));
  });
}

// True when no start was stored or the new start lies more than one period after it. With a stored
// start of 1000 and a period of 500, a start of 1500 gives false and 1501 gives true.
bool MainUI::IsRankFinished() const {
  const int64_t last = GetIntByKey(Key::lastRankStartTime);
  const int64_t since = clock->rankStartTime - last;
  Log::Write(std::to_string(since) + "rankStartTime - lastTime");
  return last < 1 || since > clock->rankPeriod;
}

Sequence MainUI::SetTheTime() {
  std::string answer;
  co_await WebRequestHelper::GetConfig(answer);
  // Without a usable answer the device's local time is taken.
  clock->nowServerTime =
      remoteConfig->Refresh(answer).value_or(DateTimeHelper::DateTimeToTimeStamp32(DateTime::NowLocal()));

  // Read before it is overwritten: a positive remainder is taken as a countdown still running, so
  // no second one is started.
  const int oldRankRemain = clock->rankRemain;
  clock->rankRemain =
      ServerClock::GetRemainSecond(clock->rankStartTime, clock->rankPeriod, clock->nowServerTime);
  if (oldRankRemain <= 0) StartSequence(RankCountDown());
  // The task period is counted from the local midnight of the server date.
  clock->taskRemain = ServerClock::GetRemainSecond(
      DateTimeHelper::DateTimeToTimeStamp32(clock->GetServerDateTime().DatePart()), clock->taskPeriod,
      clock->nowServerTime);
}

}  // namespace Kestrune::Zentavo
