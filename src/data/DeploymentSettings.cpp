/*
 * Resolves a setting by key from the command-line overrides, then the environment, then the JSON
 * file kept in run storage. GetString does the lookup, and GetBool interprets the text it returns.
 */
#include "data/DeploymentSettings.h"

#include <cctype>
#include <cstdlib>
#include <map>

#include "data/ConfigurationReader.h"
#include "platform/Json.h"
#include "platform/JsonInput.h"
#include "platform/Log.h"
#include "platform/RunStorage.h"

namespace Kestrune::Zentavo {

using Platform::Json;

namespace {

struct Settings {
  Settings() {
    const auto text = ConfigurationReader::GetConfigFile("Config/Deployment.json");
    if (!text) return;
    // A failed parse becomes null, which the check below turns into an empty object, so values is
    // an object on every path.
    values = Platform::JsonInput("Config/Deployment.json").Parse(*text).value_or(Json());
    if (!values.is_object()) {
      Platform::Log::Write("Config/Deployment.json is not a JSON object; the deployment settings are empty");
      values = Json::object();
    }
  }
  Json values = Json::object();
};

// The command line is read before any run starts, so its values live as long as the process.
std::map<std::string, std::string, std::less<>>& Overrides() {
  // The transparent comparator lets find take a string_view without building a string.
  static std::map<std::string, std::string, std::less<>> overrides;
  return overrides;
}

}  // namespace

void DeploymentSettings::SetOverride(std::string_view key, std::string value) {
  Overrides().insert_or_assign(std::string(key), std::move(value));
}

std::string DeploymentSettings::VariableName(std::string_view key) {
  std::string name = "ZENTAVO_";
  for (const char c : key) {
    // A run of capitals is split letter by letter: "isOnline" gives ZENTAVO_IS_ONLINE, but
    // "appURL" gives ZENTAVO_APP_U_R_L.
    if (std::isupper(static_cast<unsigned char>(c)) && name.back() != '_') name += '_';
    name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return name;
}

std::string DeploymentSettings::GetString(std::string_view key) {
  if (const auto it = Overrides().find(key); it != Overrides().end()) return it->second;
  // A variable that is set but empty still hides the value in the file.
  if (const char* overridden = std::getenv(VariableName(key).c_str())) return overridden;
  const Json& values = Platform::RunStorage::Get<Settings>().values;
  const auto it = values.find(std::string(key));
  if (it == values.end()) return {};
  // Other JSON types come back as their JSON text, so a plain true in the file reaches GetBool as
  // "true".
  return it->is_string() ? it->get<std::string>() : it->dump();
}

bool DeploymentSettings::GetBool(std::string_view key, bool fallback) {
  const std::string value = GetString(key);
  if (value == "true" || value == "1") return true;
  if (value == "false" || value == "0") return false;
  // Missing, empty and differently spelled values such as "TRUE" all end here.
  return fallback;
}

}  // namespace Kestrune::Zentavo
