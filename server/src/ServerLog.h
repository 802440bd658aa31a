#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace Kestrune::Zentavo::Server {

// Writes one line on standard error: a JSON object with "time" (UTC, ISO 8601 with milliseconds),
// "level", "msg" and the members of `fields`. Bytes that are not UTF-8 are replaced, so that a client's
// path can neither break the line nor the JSON.
void WriteLog(std::string_view level, std::string_view message,
              const nlohmann::ordered_json& fields = nlohmann::ordered_json::object());

}  // namespace Kestrune::Zentavo::Server
