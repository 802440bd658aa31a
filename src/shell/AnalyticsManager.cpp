#include "shell/AnalyticsManager.h"

#include "data/ConfigText.h"
#include "platform/Analytics.h"

namespace Kestrune::Zentavo {

void AnalyticsManager::Start() {
  Platform::AnalyticsService::Get().Start(ConfigText::AnalyticsAppKey(), "GooglePlay");
  Platform::AnalyticsService::Get().SetLogEnabled(isLogEnabled);
}

}  // namespace Kestrune::Zentavo
