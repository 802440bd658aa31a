#pragma once

#include <filesystem>
#include <string>

#include "platform/core/MemoryPreferences.h"

struct sqlite3;

namespace Platform {

// The preferences store in an SQLite file: one table of keys with an integer or a text value.
// Every write is its own committed transaction. A file that opens and fails its integrity check is
// set aside (never deleted) and whatever could still be read from it is carried over into a fresh
// one; a file that is only locked, unreadable or in a read-only folder is left as it is, and the run
// goes on with what it could read, keeping its changes in memory. Every value is kept in memory, so
// that reads never touch the disk and a failed write loses nothing this run.
class SqlitePreferences : public MemoryPreferences {
 public:
  explicit SqlitePreferences(std::filesystem::path file);
  ~SqlitePreferences() override;

  void SetInt(std::string_view key, int value) override;
  void SetString(std::string_view key, std::string_view value) override;
  void DeleteKey(std::string_view key) override;
  void WriteTogether(const std::function<void()>& writes) override;
  bool FoundDamaged() const override { return foundDamaged_; }

 private:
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
  bool foundDamaged_ = false;
};

}  // namespace Platform
