#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace Platform {

// The key-value preferences store of integers and strings. Every write is saved at once.
class Preferences {
 public:
  virtual ~Preferences() = default;
  static Preferences& Get();

  virtual bool HasKey(std::string_view key) const = 0;
  // The stored integer, or `fallback` when the key is missing or holds a string.
  virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
  // The stored string, or `fallback` when the key is missing or holds an integer.
  virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  // Runs `writes` (calls of the setters above) as one saved change: after a crash the store holds
  // all of them or none.
  virtual void WriteTogether(const std::function<void()>& writes) = 0;
  // Whether the stored values were found damaged at the start of this run, so that some or all of
  // them are lost; the store then starts afresh with what it could read.
  virtual bool FoundDamaged() const { return false; }
};

}  // namespace Platform
