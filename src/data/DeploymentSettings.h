#pragma once

#include <string>
#include <string_view>

namespace Kestrune::Zentavo {

// The settings of a deployment (store page, analytics key, support mail, server choice, and later the
// server addresses and signing keys): read from "Config/Deployment.json" in the assets, each
// overridable by an environment variable ZENTAVO_<NAME> (the key in upper case with underscores, so
// "analyticsAppKey" becomes ZENTAVO_ANALYTICS_APP_KEY). Values are never written to the log.
class DeploymentSettings {
 public:
  static std::string GetString(std::string_view key);
  static bool GetBool(std::string_view key, bool fallback);
  // The environment variable that overrides `key`.
  static std::string VariableName(std::string_view key);
};

}  // namespace Kestrune::Zentavo
