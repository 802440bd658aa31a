/*
 * Builds the server's settings from defaults, a JSON file and environment variables, each later
 * source winning over the earlier ones. Load parses the file, Apply reads the settings through
 * Settings::Read, which converts each value strictly and notes its path, then RefuseUnknown
 * rejects names that were never asked for and Check tests ranges and combinations. The order
 * matters: RefuseUnknown depends on the paths that Apply collected, and Check needs the final
 * values. Problems surface as std::runtime_error with a message for the operator.
 */
#include "ServerConfig.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <type_traits>

#include "AddressRanges.h"

namespace Kestrune::Zentavo::Server {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kEnvironmentPrefix = "ZENTAVO_SERVER_";

// Lets the last branch of Convert reject, at compile time, a type that no branch handles.
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

[[noreturn]] void Fail(const std::string& name, const char* expected) {
  throw std::runtime_error(name + " must be " + expected);
}

// `value` as a T, refusing any other JSON type: a number where a text belongs, a fraction where a
// whole number belongs, a negative one for a count.
template <typename T>
T Convert(const Json& value, const std::string& name) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) Fail(name, "true or false");
    return value.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (!value.is_number_integer()) Fail(name, "a whole number");
    if (value.is_number_unsigned()) {
      // Non-negative numbers from the parser are held unsigned, so the upper limit is compared
      // without sign: 3000000000 exceeds a 32-bit int and is refused rather than wrapped by get.
      if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
        Fail(name, "smaller");
    } else {
      const auto number = value.get<std::int64_t>();
      // Negative numbers land here: -1 for a count is refused before get could turn it into a huge
      // number.
      if (number < 0 && std::is_unsigned_v<T>) Fail(name, "zero or more");
      if (number < static_cast<std::int64_t>(std::numeric_limits<T>::min())) Fail(name, "larger");
    }
    return value.get<T>();
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!value.is_number()) Fail(name, "a number");
    return value.get<T>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!value.is_string()) Fail(name, "a text");
    return value.get<std::string>();
  } else if constexpr (std::is_same_v<T, TaskSetting>) {
    // Requiring exactly two members means a misspelt or extra one is refused here; RefuseUnknown
    // does not look inside lists.
    if (!value.is_object() || value.size() != 2 || !value.contains("target") || !value.contains("reward")) {
      Fail(name, "an object {\"target\": …, \"reward\": …}");
    }
    return {Convert<int>(value.at("target"), name + ".target"),
            Convert<int>(value.at("reward"), name + ".reward")};
  } else {
    static_assert(IsVector<T>::value);
    if (!value.is_array()) Fail(name, "a list");
    T items;
    for (std::size_t i = 0; i < value.size(); ++i) {
      // The index extends the name, so an error in the third task reads "tasks.info"[2].target
      // must be a whole number.
      items.push_back(Convert<typename T::value_type>(value[i], name + "[" + std::to_string(i) + "]"));
    }
    return items;
  }
}

// "ranking.startTime" → "ZENTAVO_SERVER_RANKING_START_TIME".
std::string EnvironmentName(std::string_view path) {
  std::string name(kEnvironmentPrefix);
  // For example, events.linesPerRequest gives ZENTAVO_SERVER_EVENTS_LINES_PER_REQUEST; a capital
  // right after a dot gets no second underscore.
  for (std::size_t i = 0; i < path.size(); ++i) {
    const char c = path[i];
    if (c == '.') {
      name += '_';
    } else if (std::isupper(static_cast<unsigned char>(c)) && i > 0 && path[i - 1] != '.') {
      name += '_';
      name += c;
    } else {
      name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }
  return name;
}

// The settings file and the environment, read setting by setting; remembers every path it was asked
// for, so that what is left over can be refused by name.
class Settings {
 public:
  explicit Settings(const Json& file) : file(file) {}

  template <typename T>
  void Read(const std::string& path, T& target) {
    // Noted even when neither source has the setting, since RefuseUnknown takes known as the full
    // list of valid names.
    known.insert(path);
    // Without a value in the file, target keeps what it held, which is the default. A bad value in
    // the file fails even if the environment would replace it.
    if (const Json* value = Find(path)) target = Convert<T>(*value, "\"" + path + "\"");
    const std::string variable = EnvironmentName(path);
    const char* text = std::getenv(variable.c_str());
    if (!text) return;
    if constexpr (std::is_same_v<T, std::string>) {
      // Taken as written, without the quotes JSON would need.
      target = text;
    } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
      // A list of texts may also be written with commas, as an operator would in a unit file.
      if (*text != '[') {
        // Clears the file's list so that the two are not mixed. Empty pieces are dropped, so a,,b
        // gives a and b; spaces are kept, and an empty variable gives an empty list.
        target.clear();
        for (std::string_view rest = text; !rest.empty();) {
          const auto comma = rest.find(',');
          if (comma != 0) target.emplace_back(rest.substr(0, comma));
          if (comma == std::string_view::npos) break;
          rest.remove_prefix(comma + 1);
        }
        return;
      }
      target = Convert<T>(Parse(variable, text), variable);
    } else {
      target = Convert<T>(Parse(variable, text), variable);
    }
  }

  // Refuses members of the file and ZENTAVO_SERVER_ variables that name no setting.
  void RefuseUnknown() const {
    // Needs every Read to have happened first; a setting read later would be refused as unknown.
    RefuseUnknownMembers(file, "");
    std::set<std::string> variables;
    for (const std::string& path : known) variables.insert(EnvironmentName(path));
    for (char** entry = environ; *entry; ++entry) {
      const std::string_view text = *entry;
      const std::string name(text.substr(0, text.find('=')));
      if (name.starts_with(kEnvironmentPrefix) && !variables.contains(name)) {
        throw std::runtime_error("the environment variable " + name + " names no setting");
      }
    }
  }

 private:
  static Json Parse(const std::string& variable, const char* text) {
    // The false makes parse return a discarded value instead of throwing, so that the message can
    // name the variable.
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) throw std::runtime_error(variable + " is not a JSON value: " + text);
    return value;
  }

  // Follows the dots one object at a time: ranking.period looks up ranking in the file, then
  // period in that object. A missing member at either step gives null; a parent that is not an
  // object fails, named by walked.
  const Json* Find(const std::string& path) const {
    const Json* at = &file;
    std::string_view rest = path;
    std::string walked;
    while (true) {
      const auto dot = rest.find('.');
      const std::string member(rest.substr(0, dot));
      if (!at->is_object()) Fail(walked.empty() ? "the settings" : "\"" + walked + "\"", "an object");
      if (!at->contains(member)) return nullptr;
      at = &at->at(member);
      walked += (walked.empty() ? "" : ".") + member;
      if (dot == std::string_view::npos) return at;
      rest.remove_prefix(dot + 1);
    }
  }

  void RefuseUnknownMembers(const Json& object, const std::string& prefix) const {
    for (const auto& [member, value] : object.items()) {
      const std::string path = prefix + member;
      if (known.contains(path)) continue;
      // The set is sorted, so the first path not below "ranking." shows whether a setting lies in
      // that section. For "rank." it would find one starting with "ranking.", which does not
      // match, and rank is refused.
      const auto section = known.lower_bound(path + ".");
      if (section == known.end() || !section->starts_with(path + ".")) {
        throw std::runtime_error("unknown setting \"" + path + "\"");
      }
      if (!value.is_object()) Fail("\"" + path + "\"", "an object");
      RefuseUnknownMembers(value, path + ".");
    }
  }

  // A reference, so the parsed file must outlive this object, as it does in Load.
  const Json& file;
  std::set<std::string> known;
};

// Prefix device reads limits.devicePerSecond and limits.deviceBurst.
void ReadRate(Settings& settings, const std::string& prefix, RateSettings& rate) {
  settings.Read("limits." + prefix + "PerSecond", rate.perSecond);
  settings.Read("limits." + prefix + "Burst", rate.burst);
}

// A line here opens a setting to both the file and the environment; without one its name is
// refused.
void Apply(Settings& settings, ServerConfig& config) {
  settings.Read("key", config.key);
  settings.Read("keys", config.keys);
  settings.Read("db", config.db);
  settings.Read("bundleIdentifiers", config.bundleIdentifiers);
  settings.Read("basePath", config.basePath);
  settings.Read("maxBodyBytes", config.maxBodyBytes);
  settings.Read("levelCount", config.levelCount);
  settings.Read("threads", config.threads);
  settings.Read("webRoot", config.webRoot);
  settings.Read("trustedProxies", config.trustedProxies);
  settings.Read("metricsFrom", config.metricsFrom);
  settings.Read("ranking.startTime", config.rank.startTime);
  settings.Read("ranking.period", config.rank.period);
  settings.Read("ranking.userLevel", config.rank.userLevel);
  settings.Read("ranking.rewards", config.rank.rewards);
  settings.Read("ranking.keepPeriods", config.rank.keepPeriods);
  settings.Read("tasks.period", config.tasks.period);
  settings.Read("tasks.userLevel", config.tasks.userLevel);
  settings.Read("tasks.info", config.tasks.info);
  ReadRate(settings, "device", config.deviceRate);
  ReadRate(settings, "address", config.addressRate);
  settings.Read("connections.requestSeconds", config.connections.requestSeconds);
  settings.Read("connections.idleSeconds", config.connections.idleSeconds);
  settings.Read("connections.drainSeconds", config.connections.drainSeconds);
  settings.Read("connections.perAddress", config.connections.perAddress);
  settings.Read("connections.max", config.connections.max);
  settings.Read("events.linesPerRequest", config.events.linesPerRequest);
  settings.Read("events.lineBytes", config.events.lineBytes);
  settings.Read("events.linesPerDeviceDay", config.events.linesPerDeviceDay);
  settings.Read("events.retentionDays", config.events.retentionDays);
  settings.Read("events.addressLinesPerSecond", config.events.addressLines.perSecond);
  settings.Read("events.addressLinesBurst", config.events.addressLines.burst);
}

void Check(const ServerConfig& config) {
  if (config.VerifyingKeys().empty()) {
    throw std::runtime_error("no signature key: set \"key\" in the configuration file or ZENTAVO_SERVER_KEY");
  }
  if (config.basePath.empty() || config.basePath.front() != '/' || config.basePath.back() != '/') {
    throw std::runtime_error("\"basePath\" must begin and end with '/'");
  }
  if (config.rank.period <= 0 || config.tasks.period <= 0) {
    throw std::runtime_error("ranking and task periods must be positive");
  }
  if (config.rank.keepPeriods < 0) throw std::runtime_error("\"ranking.keepPeriods\" must be 0 or more");
  if (config.rank.rewards.size() != 4) {
    throw std::runtime_error("\"ranking.rewards\" needs four amounts: places 1, 2, 3 and 4 to 10");
  }
  if (config.tasks.info.size() != 5) throw std::runtime_error("\"tasks.info\" needs five weekday tasks");
  for (const RateSettings& rate : {config.deviceRate, config.addressRate}) {
    // RateLimiter never fills a bucket beyond its burst and a call to Allow costs 1 by default, so
    // with less than 1 such a call would always be refused. A rate of 0 or less turns the limit
    // off, and the burst is not tested.
    if (rate.perSecond > 0 && rate.burst < 1)
      throw std::runtime_error("a rate limit needs a burst of 1 or more");
  }
  if (config.levelCount < 1 || config.threads < 1 || config.maxBodyBytes < 1) {
    throw std::runtime_error("\"levelCount\", \"threads\" and \"maxBodyBytes\" must be positive");
  }
  const ConnectionSettings& connections = config.connections;
  if (!(connections.requestSeconds > 0) || !(connections.idleSeconds > 0) ||
      !(connections.drainSeconds >= 0) || connections.perAddress < 0 || connections.max < 1) {
    throw std::runtime_error(
        "\"connections\": the time-outs must be positive, \"perAddress\" 0 or more and \"max\" 1 or more");
  }
  const EventSettings& events = config.events;
  // With a burst of 50 and 100 lines per request, the bucket could never hold a token for each
  // line of a full request. This is tested only while that limit is on.
  if (events.linesPerRequest < 1 || events.lineBytes < 1 || events.linesPerDeviceDay < 0 ||
      events.retentionDays < 0 ||
      (events.addressLines.perSecond > 0 && events.addressLines.burst < events.linesPerRequest)) {
    throw std::runtime_error(
        "\"events\": the limits must be positive, \"retentionDays\" 0 or more and \"addressLinesBurst\" at "
        "least "
        "\"linesPerRequest\"");
  }
  // Throw naming the entry that is neither an address nor a range.
  AddressRanges{"trustedProxies", config.trustedProxies};
  AddressRanges{"metricsFrom", config.metricsFrom};
}

}  // namespace

// Puts key first and leaves out empty entries and repeats of key, so key a with keys a and b gives
// a, b. Repeats within keys stay.
std::vector<std::string> ServerConfig::VerifyingKeys() const {
  std::vector<std::string> all;
  if (!key.empty()) all.push_back(key);
  for (const std::string& more : keys) {
    if (!more.empty() && more != key) all.push_back(more);
  }
  return all;
}

ServerConfig ServerConfig::Load(const std::string& path) {
  ServerConfig config;
  // An empty path leaves this object empty, so the same steps run on defaults and environment
  // alone.
  Json file = Json::object();
  if (!path.empty()) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read the configuration file " + path);
    file = Json::parse(in, nullptr, false);
    if (file.is_discarded()) throw std::runtime_error("the configuration file " + path + " is not JSON");
    if (!file.is_object())
      throw std::runtime_error("the configuration file " + path + " is not a JSON object");
  }
  try {
    Settings settings(file);
    Apply(settings, config);
    settings.RefuseUnknown();
    Check(config);
  } catch (const std::runtime_error& e) {
    // Without a file there is no path to add, and the error passes on unchanged.
    if (path.empty()) throw;
    throw std::runtime_error(std::string(e.what()) + " (configuration file " + path + ")");
  }
  return config;
}

}  // namespace Kestrune::Zentavo::Server
