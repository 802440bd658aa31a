#include "shell/AnalyticsManager.h"

#include "data/ConfigText.h"
#include "platform/Analytics.h"

namespace Kestrune::Zentavo {

void AnalyticsManager::Start() {
  // The switch comes first, so that it also governs what starting the service writes.
  Platform::AnalyticsService::Get().SetLogEnabled(isLogEnabled);
  Platform::AnalyticsService::Get().Start(ConfigText::AnalyticsAppKey(), "GooglePlay");
}

}  // namespace Kestrune::Zentavo
