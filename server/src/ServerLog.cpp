/*
 * Builds each log entry as one compact JSON object, with a UTC timestamp made by Now, and writes
 * it to standard error as one line.
 */
#include "ServerLog.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace Kestrune::Zentavo::Server {
namespace {

std::string Now() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(milliseconds));
  return text;
}

}  // namespace

void WriteLog(std::string_view level, std::string_view message, const nlohmann::ordered_json& fields) {
  nlohmann::ordered_json line{{"time", Now()}, {"level", level}, {"msg", message}};
  // Assigning by name keeps the order of the fields, and a field called "time", "level" or "msg"
  // replaces the value set above instead of adding a second member.
  for (const auto& [name, value] : fields.items()) line[name] = value;
  std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  text += '\n';
  // One write per line, so that lines of several threads never interleave.
  std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace Kestrune::Zentavo::Server
