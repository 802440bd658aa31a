#include "data/ConfigText.h"
#include "data/PlayerDataKey.h"
#include "data/ServerClock.h"
#include "economy/DailyCalendar.h"
#include "economy/DayStartReset.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "shell/MainUI.h"

namespace Kestrune::Zentavo {

using namespace Platform;

// The day-start update that ends every start-up: the new day's allowances and task, the daily
// calendar's day, and the stars of a new ranking period.
void MainUI::InitOther() {
  const DayStartDates dates{DateTime::Parse(loginDateTime), DateTime::Parse(dailyDateTime),
                            clock->GetServerDateTime().DatePart()};
  if (dates.lastClaim && DailyCalendar::MissedADay(*dates.lastClaim, dates.today))
    Log::Write(std::to_string(dates.today.unixSeconds - dates.lastClaim->unixSeconds));
  const bool rankFinished = IsRankFinished();
  Preferences::Get().WriteTogether([&] {
    Change([&](PlayerProfile& profile) {
      profile = DayStartReset(profile, dates, {ConfigText::RouletteNum(), ConfigText::CoinFreeNum()});
      // A new ranking period counts its stars from nothing.
      if (rankFinished) profile.totalStarNum = 0;
    });
    if (rankFinished) Preferences::Get().SetInt(PlayerDataKey::lastRankStartTime, clock->rankStartTime);
  });
  ChangeMusic(isMusicOn);
  ChangeSound(isSoundOn);
  clock->dayOfWeek = clock->GetDayOfWeek();
}

}  // namespace Kestrune::Zentavo
