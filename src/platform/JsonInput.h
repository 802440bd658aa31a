#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Json.h"

namespace Platform {

// The one way to read JSON that comes from outside the program: stored values, the level
// catalogue, UI packages, templates, particles, language files and server answers. A document
// nested deeper than any real one is refused before it is parsed, since copying or writing such
// a value recurses once per level. A member of the wrong type or out of its range gives one log
// line naming the source, the member and what was expected, and then reads as missing.
class JsonInput {
 public:
  // Deeper than every document the game reads or writes, far below what the stack can hold.
  static constexpr int kMaxDepth = 64;

  // `source` names the text in log lines: a file, a preference, a request.
  explicit JsonInput(std::string source);

  // The same source, one level down: "Particles/Star.json" becomes "Particles/Star.json, burst 2".
  JsonInput Within(std::string_view part) const;

  // The parsed text, or nothing and one log line "<source>: <what is wrong>; <consequence>" when it
  // is not JSON or nests too deep.
  std::optional<Json> Parse(std::string_view text,
                            std::string_view consequence = "it is read as missing") const;
  // The same without the log line, for readers that report with lines of their own: `error` says
  // what is wrong.
  static std::optional<Json> Parse(std::string_view text, std::string& error);

  // A member of `object`; nothing without a log line when the member (or the object) is absent.
  std::optional<int32_t> Int(const Json& object, std::string_view member, int32_t low, int32_t high) const;
  std::optional<float> Number(const Json& object, std::string_view member, float low, float high) const;
  std::optional<bool> Bool(const Json& object, std::string_view member) const;
  std::optional<std::string> String(const Json& object, std::string_view member) const;
  const Json* Array(const Json& object, std::string_view member) const;
  const Json* Object(const Json& object, std::string_view member) const;

  // The same checks on a value that stands on its own (an array element, say); `what` names it.
  std::optional<int32_t> IntValue(const Json& value, std::string_view what, int32_t low, int32_t high) const;
  std::optional<float> NumberValue(const Json& value, std::string_view what, float low, float high) const;

  // The one "plain integer" of the game and its tools: a JSON integer (no string, no fraction, no
  // exponent) that fits an int32, as reading the value's JSON text back as a decimal int32 gives.
  static std::optional<int32_t> PlainInteger(const Json& value);

  // Writes the one log line for a value that failed: "<source>: <what> must be <expected>; ...".
  void Reject(std::string_view what, std::string_view expected) const;

  const std::string& Source() const { return source_; }

 private:
  const Json* Find(const Json& object, std::string_view member) const;

  std::string source_;
};

}  // namespace Platform
