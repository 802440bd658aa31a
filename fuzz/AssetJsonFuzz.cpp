// Asset files from outside: a template (with its particle effect) read from any text must never
// crash or throw; wrong values are logged and read as missing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/JsonInput.h"
#include "platform/Log.h"
#include "platform/Templates.h"
#include "platform/headless/HeadlessApp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Platform::HeadlessApp app;
  static const bool quiet = (Platform::Log::SetEnabled(false), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<Platform::Json> json = Platform::JsonInput::Parse(text, error);
  if (!json) return 0;
  static const Platform::Json none = Platform::Json::object();
  const Platform::JsonInput input("Fuzz");
  for (const auto& [key, value] : (json->is_object() ? *json : none).items()) {
    input.IntValue(value, key, -1000, 1000);
    input.NumberValue(value, key, -1e6f, 1e6f);
    Platform::JsonInput::PlainInteger(value);
  }
  std::unique_ptr<Platform::SceneNode> node = Platform::Templates::Parse(*json, "Fuzz", error);
  // Dumping recurses once per level, which the depth limit keeps well inside the stack.
  json->dump();
  return 0;
}
