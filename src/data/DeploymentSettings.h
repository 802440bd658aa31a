#pragma once

#include <string>
#include <string_view>

namespace Kestrune::Zentavo {

// The settings of a deployment (store page, analytics key, support mail, server choice, the game
// server's addresses and signing keys): read from "Config/Deployment.json" in the assets, each
// overridable by an environment variable ZENTAVO_<NAME> (the key in upper case with underscores, so
// "analyticsAppKey" becomes ZENTAVO_ANALYTICS_APP_KEY), and both by the command line of the process.
// Values are never written to the log.
class DeploymentSettings {
 public:
  static std::string GetString(std::string_view key);
  static bool GetBool(std::string_view key, bool fallback);
  // The environment variable that overrides `key`.
  static std::string VariableName(std::string_view key);
  // Gives `key` the value `value` for the rest of the process, ahead of the environment and the file.
  static void SetOverride(std::string_view key, std::string value);
};

}  // namespace Kestrune::Zentavo
