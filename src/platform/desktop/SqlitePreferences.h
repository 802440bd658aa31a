#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "platform/Preferences.h"

struct sqlite3;

namespace Platform {

// The preferences store in an SQLite file: one table of keys with an integer or a text value.
// Every write is its own committed transaction. A file that opens and fails its integrity check is
// set aside (never deleted) and whatever could still be read from it is carried over into a fresh
// one; a file that is only locked, unreadable or in a read-only folder is left as it is, and the run
// goes on with what it could read, keeping its changes in memory.
class SqlitePreferences : public Preferences {
 public:
  explicit SqlitePreferences(std::filesystem::path file);
  ~SqlitePreferences() override;

  bool HasKey(std::string_view key) const override;
  int GetInt(std::string_view key, int fallback) const override;
  std::string GetString(std::string_view key, std::string_view fallback) const override;
  void SetInt(std::string_view key, int value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void WriteTogether(const std::function<void()>& writes) override;

 private:
  using Value = std::variant<int, std::string>;

  enum class Load { Ok, Damaged, Failed };

  bool OpenDatabase();
  Load LoadValues();
  void Recover(const std::string& reason);
  void ReadWithoutChanging(const std::string& reason);
  void Close();
  void Save(std::string_view key, const Value& value);
  bool Execute(const char* sql);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  // Every value, so that reads never touch the disk and a failed write loses nothing this run.
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace Platform
