#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace Kestrune::Zentavo::Server {

// A prepared SQLite statement, prepared once and run many times. Errors throw std::runtime_error.
class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, const char* sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Forgets the last run and its bindings, ready to bind and step again.
  SqliteStatement& Start();
  // Binds parameter `index` (from 1) to a number, a text or bytes.
  SqliteStatement& Bind(int index, std::int64_t value);
  SqliteStatement& Bind(int index, std::string_view value);
  SqliteStatement& BindBlob(int index, std::string_view bytes);
  // True while a row is there to read.
  bool Step();
  // Runs a statement that returns no rows.
  void Run();
  // Column `column` (from 0) of the current row.
  std::int64_t Int(int column) const;
  std::string Text(int column) const;
  std::string Blob(int column) const;
  // Releases what the last run holds, so that a finished read never pins the database.
  void Finish();

 private:
  // Throws SQLite's message unless `code` is SQLITE_OK.
  void Check(int code) const;

  sqlite3* db;
  sqlite3_stmt* statement = nullptr;
};

}  // namespace Kestrune::Zentavo::Server
