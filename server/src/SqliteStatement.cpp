/*
 * Wraps one prepared SQLite statement so that its SQL is compiled once and run many times. A run
 * goes Start, Bind, Step with column reads while it answers true, then Finish; Run does the last
 * two when no row is wanted. The connection is borrowed and must outlive the statement.
 */
#include "SqliteStatement.h"

#include <sqlite3.h>

#include <stdexcept>

namespace Kestrune::Zentavo::Server {

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) : db(db) {
  // A failed prepare leaves the statement null, so throwing here, which skips the destructor,
  // leaks nothing.
  Check(sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr));
}

SqliteStatement::~SqliteStatement() {
  sqlite3_finalize(statement);
}

void SqliteStatement::Check(int code) const {
  if (code != SQLITE_OK) throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db));
}

SqliteStatement& SqliteStatement::Start() {
  sqlite3_reset(statement);
  // A reset alone keeps the old bindings; after this, a parameter left unbound is NULL.
  sqlite3_clear_bindings(statement);
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value) {
  Check(sqlite3_bind_int64(statement, index, value));
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may go before Step.
  Check(sqlite3_bind_text(statement, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
  return *this;
}

bool SqliteStatement::Step() {
  const int code = sqlite3_step(statement);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  // The reset ends the failed run but keeps its error for the message below.
  sqlite3_reset(statement);
  throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db));
}

void SqliteStatement::Run() {
  while (Step()) {
  }
  Finish();
}

SqliteStatement& SqliteStatement::BindBlob(int index, std::string_view bytes) {
  Check(sqlite3_bind_blob(statement, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT));
  return *this;
}

std::string SqliteStatement::Blob(int column) const {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
  return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
               : std::string();
}

std::int64_t SqliteStatement::Int(int column) const {
  return sqlite3_column_int64(statement, column);
}

std::string SqliteStatement::Text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  // The length is asked for after the text, since that call may convert the column.
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
              : std::string();
}

void SqliteStatement::Finish() {
  sqlite3_reset(statement);
}

}  // namespace Kestrune::Zentavo::Server
