#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/Preferences.h"

namespace Platform {

// Preferences held in memory for one run: the whole store of a backend without a file of its own,
// and the values that a store on disk reads from.
class MemoryPreferences : public Preferences {
 public:
  // A stored value keeps its kind: an integer or a text.
  using Value = std::variant<int, std::string>;
  // Every value by its key; the keys can be looked up as string views.
  using Values = std::map<std::string, Value, std::less<>>;

  bool HasKey(std::string_view key) const override;
  int GetInt(std::string_view key, int fallback) const override;
  std::string GetString(std::string_view key, std::string_view fallback) const override;
  void SetInt(std::string_view key, int value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  // In memory every write lands at once, so writes are always together.
  void WriteTogether(const std::function<void()>& writes) override { writes(); }

 protected:
  const Values& AllValues() const { return values_; }
  void ClearValues() { values_.clear(); }

 private:
  Values values_;
};

}  // namespace Platform
