/*
 * Keeps preferences in one map from key to integer or text. A read that asks for the other kind
 * gets the fallback, just as for a missing key, although HasKey still reports the key.
 */
#include "platform/core/MemoryPreferences.h"

namespace Platform {

bool MemoryPreferences::HasKey(std::string_view key) const {
  return values_.contains(key);
}

int MemoryPreferences::GetInt(std::string_view key, int fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<int>(it->second)) return fallback;
  return std::get<int>(it->second);
}

std::string MemoryPreferences::GetString(std::string_view key, std::string_view fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return std::string(fallback);
  return std::get<std::string>(it->second);
}

// Replaces the old value whatever its kind, so a key can change from text to integer; SetString
// does the reverse.
void MemoryPreferences::SetInt(std::string_view key, int value) {
  values_.insert_or_assign(std::string(key), value);
}

void MemoryPreferences::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
}

// Deleting an absent key does nothing.
void MemoryPreferences::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

}  // namespace Platform
