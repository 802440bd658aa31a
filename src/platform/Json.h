#pragma once

#include <nlohmann/json.hpp>

namespace Platform {

// The one JSON document type: objects keep their members in the order they were written.
using Json = nlohmann::ordered_json;

}  // namespace Platform
