/*
 * Reads typed values out of JSON text and logs whatever does not fit, so that a bad member counts
 * as missing instead of stopping the caller. Text enters through Parse, which measures the nesting
 * before the parser runs. The typed readers then look a member up with Find, check its kind and
 * range, and report a mismatch through Reject. An absent member gives an empty result silently; a
 * present one of the wrong kind is logged as well. The source name, extended by Within, opens each
 * logged line.
 */
#include "platform/JsonInput.h"

#include <limits>

#include "platform/Log.h"

namespace Platform {

namespace {

// How deep arrays and objects nest in the text, counted without parsing; stops early past `limit`.
int NestingDepth(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  // The scan ends once the limit is passed, so the result is at most limit + 1, which is all the
  // caller's comparison needs.
  for (std::size_t i = 0; i < text.size() && deepest <= limit; ++i) {
    const char c = text[i];
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string
      // and brackets behind it stay uncounted.
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      // Stray closing brackets can take the depth below zero; such text is left for the parser to
      // reject.
      --depth;
    }
  }
  return deepest;
}

std::string Quoted(std::string_view member) {
  return "\"" + std::string(member) + "\"";
}

std::string Between(double low, double high) {
  const auto text = [](double value) {
    std::string number = std::to_string(value);
    number.erase(number.find_last_not_of('0') + 1);
    if (number.back() == '.') number.pop_back();
    return number;
  };
  return text(low) + " to " + text(high);
}

}  // namespace

JsonInput::JsonInput(std::string source) : source_(std::move(source)) {}

// The copy has a longer source name for messages about a nested part: "a.json" within "burst 2"
// reports as "a.json, burst 2".
JsonInput JsonInput::Within(std::string_view part) const {
  return JsonInput(source_ + ", " + std::string(part));
}

// Logs nothing itself; `error` is written only when the result is empty.
std::optional<Json> JsonInput::Parse(std::string_view text, std::string& error) {
  if (NestingDepth(text, kMaxDepth) > kMaxDepth) {
    error = "nests deeper than " + std::to_string(kMaxDepth) + " levels";
    return std::nullopt;
  }
  // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    error = "is not valid JSON";
    return std::nullopt;
  }
  return json;
}

std::optional<Json> JsonInput::Parse(std::string_view text, std::string_view consequence) const {
  std::string error;
  std::optional<Json> json = Parse(text, error);
  if (!json) Log::Write(source_ + ": " + error + "; " + std::string(consequence));
  return json;
}

void JsonInput::Reject(std::string_view what, std::string_view expected) const {
  Log::Write(source_ + ": " + std::string(what) + " must be " + std::string(expected) +
             "; it is read as missing");
}

// The pointer refers into `object`, so it must not outlive it. A value that is not an object gives
// null, just like a missing member, and is not logged.
const Json* JsonInput::Find(const Json& object, std::string_view member) const {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(member);
  return found == object.end() ? nullptr : &*found;
}

// A number written as 3.0 is refused, as the parser keeps it as floating point. Unsigned values
// are tested first, because they also count as integers and those above the int64_t range would
// change when read as signed.
std::optional<int32_t> JsonInput::PlainInteger(const Json& value) {
  if (value.is_number_unsigned()) {
    const auto number = value.get<uint64_t>();
    if (number > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
    return static_cast<int32_t>(number);
  }
  if (!value.is_number_integer()) return std::nullopt;
  const auto number = value.get<int64_t>();
  if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(number);
}

// Both bounds are allowed values.
std::optional<int32_t> JsonInput::IntValue(const Json& value, std::string_view what, int32_t low,
                                           int32_t high) const {
  const std::optional<int32_t> number = PlainInteger(value);
  if (!number || *number < low || *number > high) {
    Reject(what, "an integer from " + std::to_string(low) + " to " + std::to_string(high));
    return std::nullopt;
  }
  return number;
}

std::optional<float> JsonInput::NumberValue(const Json& value, std::string_view what, float low,
                                            float high) const {
  // The range is checked as a double, before the value is narrowed to float. Integers pass as
  // numbers too.
  if (!value.is_number() || value.get<double>() < low || value.get<double>() > high) {
    Reject(what, "a number from " + Between(low, high));
    return std::nullopt;
  }
  return static_cast<float>(value.get<double>());
}

std::optional<int32_t> JsonInput::Int(const Json& object, std::string_view member, int32_t low,
                                      int32_t high) const {
  const Json* value = Find(object, member);
  if (value == nullptr) return std::nullopt;
  return IntValue(*value, Quoted(member), low, high);
}

std::optional<float> JsonInput::Number(const Json& object, std::string_view member, float low,
                                       float high) const {
  const Json* value = Find(object, member);
  if (value == nullptr) return std::nullopt;
  return NumberValue(*value, Quoted(member), low, high);
}

std::optional<bool> JsonInput::Bool(const Json& object, std::string_view member) const {
  const Json* value = Find(object, member);
  if (value == nullptr) return std::nullopt;
  if (!value->is_boolean()) {
    Reject(Quoted(member), "true or false");
    return std::nullopt;
  }
  return value->get<bool>();
}

std::optional<std::string> JsonInput::String(const Json& object, std::string_view member) const {
  const Json* value = Find(object, member);
  if (value == nullptr) return std::nullopt;
  if (!value->is_string()) {
    Reject(Quoted(member), "a string");
    return std::nullopt;
  }
  return value->get<std::string>();
}

const Json* JsonInput::Array(const Json& object, std::string_view member) const {
  const Json* value = Find(object, member);
  if (value == nullptr) return nullptr;
  if (!value->is_array()) {
    Reject(Quoted(member), "an array");
    return nullptr;
  }
  return value;
}

const Json* JsonInput::Object(const Json& object, std::string_view member) const {
  const Json* value = Find(object, member);
  if (value == nullptr) return nullptr;
  if (!value->is_object()) {
    Reject(Quoted(member), "an object");
    return nullptr;
  }
  return value;
}

}  // namespace Platform
