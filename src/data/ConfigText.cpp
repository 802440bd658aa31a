/*
 * Serves the game's economy tables and its deployment settings. The tables are function-local
 * statics, so the returned references stay valid until the process ends. The accessors at the end
 * read one Deployment object through Settings, so the lookups run in its constructor and not on
 * each access.
 */
#include "data/ConfigText.h"

#include "data/DeploymentSettings.h"
#include "platform/Device.h"
#include "platform/RunStorage.h"

namespace Kestrune::Zentavo {

const std::vector<DoubleIndex>& ConfigText::StoreSolves() {
  static const std::vector<DoubleIndex> packs{{3, 1800}, {10, 5400}, {20, 9600}};
  return packs;
}

const std::array<int, 7>& ConfigText::DailyCoinNum() {
  static constexpr std::array<int, 7> rewards{20, 30, 50, 100, 100, 150, 1};
  return rewards;
}

const std::array<int, 6>& ConfigText::RouletteCoinNum() {
  // Prize level n is at index n - 1, so the 0 in front belongs to level 1, which pays no coins.
  static constexpr std::array<int, 6> prizes{0, 200, 150, 100, 50, 30};
  return prizes;
}

const std::array<DoubleIndex, 3>& ConfigText::BoxOpenCoinNum() {
  // The weights 5, 3 and 2 add up to 10, so a change to one must be balanced in another. By these
  // weights a chest pays 135 coins on average: 50 + 45 + 40.
  static constexpr std::array<DoubleIndex, 3> prizes{DoubleIndex{100, 5}, DoubleIndex{150, 3},
                                                     DoubleIndex{200, 2}};
  return prizes;
}

ConfigText::Deployment::Deployment()
    : googlePlayUrl(DeploymentSettings::GetString("storePageUrlPrefix") +
                    Platform::DeviceInfo::Get().PackageId()),
      gameWebPageUrl(DeploymentSettings::GetString("gameWebPageUrl")),
      analyticsAppKey(DeploymentSettings::GetString("analyticsAppKey")),
      appEmail(DeploymentSettings::GetString("supportEmail")),
      isOnline(DeploymentSettings::GetBool("isOnline", true)) {}

const ConfigText::Deployment& ConfigText::Settings() {
  return Platform::RunStorage::Get<Deployment>();
}

const std::string& ConfigText::GooglePlayUrl() {
  return Settings().googlePlayUrl;
}
const std::string& ConfigText::GameWebPageUrl() {
  return Settings().gameWebPageUrl;
}
const std::string& ConfigText::AnalyticsAppKey() {
  return Settings().analyticsAppKey;
}
const std::string& ConfigText::AppEmail() {
  return Settings().appEmail;
}
bool ConfigText::IsOnline() {
  return Settings().isOnline;
}

}  // namespace Kestrune::Zentavo
