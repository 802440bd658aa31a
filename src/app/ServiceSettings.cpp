/*
 * Overlays the deployment's settings on those the ad network already has, and attaches the
 * analytics collector only on request. Each number goes through Number on its own, so a bad
 * setting costs that one value and not the others.
 */
#include "app/ServiceSettings.h"

#include <memory>
#include <optional>
#include <string>

#include "data/DeploymentSettings.h"
#include "net/ServerEventCollector.h"
#include "platform/DecimalNumber.h"
#include "platform/Log.h"

namespace Kestrune::Zentavo {

namespace {

// The setting `key` as a number in [low, high]; `fallback` when it is missing or out of range.
double Number(std::string_view key, double fallback, double low, double high) {
  const std::string text = DeploymentSettings::GetString(key);
  // A missing setting stays silent; only text that was given and refused is logged.
  if (text.empty()) return fallback;
  const std::optional<double> value = Platform::DecimalNumber::Parse(text, low, high);
  if (!value) {
    Platform::Log::Write("The deployment setting " + std::string(key) +
                         " is not a number in range; the default stays");
    return fallback;
  }
  return *value;
}

}  // namespace

void ApplyServiceSettings(Platform::HouseAdNetwork& ads, Platform::FileAnalytics& analytics) {
  // Works on a copy whose current values double as the fallbacks, then hands it back whole.
  Platform::HouseAdSettings house = ads.Settings();
  house.fillRate = Number("houseAdFillRate", house.fillRate, 0, 1);
  house.loadSeconds = Number("houseAdLoadSeconds", house.loadSeconds, 0, 600);
  // The cast drops the fraction: 2.9 becomes 2.
  house.countdownSeconds =
      static_cast<int>(Number("houseAdCountdownSeconds", house.countdownSeconds, 1, 600));
  ads.Configure(std::move(house));
  if (DeploymentSettings::GetBool("analyticsUpload", false))
    analytics.SetCollector(std::make_unique<ServerEventCollector>());
}

}  // namespace Kestrune::Zentavo
