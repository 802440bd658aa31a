/*
 * Mirrors an in-memory preference map into an SQLite table. Construction opens the database and
 * loads its rows; the outcome then chooses between normal use, moving a damaged file aside and
 * refilling a new one, or a read-only load after which nothing is written. Setters and deletes
 * change the map first and the table second. A null db_ is the shared sign that the run is
 * memory-only, so the writing methods test it before they touch SQLite.
 */
#include "platform/desktop/SqlitePreferences.h"

#include <sqlite3.h>

#include <chrono>

#include "platform/Log.h"

namespace Platform {

namespace {

// Owns one prepared statement for a scope. A failed prepare leaves the handle null, which tests as
// false and which sqlite3_finalize accepts.
struct Statement {
  sqlite3_stmt* handle = nullptr;
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &handle, nullptr); }
  ~Statement() { sqlite3_finalize(handle); }
  explicit operator bool() const { return handle != nullptr; }
};

// The length is passed because a string_view need not end in a zero, and SQLITE_TRANSIENT makes
// SQLite copy the text, so the caller's buffer may go before the statement runs.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// A URI that opens `file` for reading without locks, journal or side files, for a folder that is
// read-only or a file that another process holds.
std::string ImmutableUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (const char c : file.string()) {
    // These characters would start an escape, the query or the fragment of the URI, so they are
    // escaped: "a#b" becomes "a%23b".
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
      uri += kHex[static_cast<unsigned char>(c) & 0xF];
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

SqlitePreferences::SqlitePreferences(std::filesystem::path file) : file_(std::move(file)) {
  const bool opened = OpenDatabase();
  const Load load = opened ? LoadValues() : Load::Failed;
  if (load == Load::Ok) return;
  // The low byte of an extended code is its primary code: 267 (SQLITE_CORRUPT_VTAB) & 0xFF gives
  // 11, SQLITE_CORRUPT, so variants of damage match the test below.
  const int code = db_ != nullptr ? (sqlite3_extended_errcode(db_) & 0xFF) : SQLITE_CANTOPEN;
  // Copied into a string now, since both paths below close the connection that owns the message.
  const std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : "it cannot be opened";
  if (load == Load::Damaged || code == SQLITE_CORRUPT || code == SQLITE_NOTADB) {
    Recover(reason);
  } else {
    ReadWithoutChanging(reason);
  }
}

SqlitePreferences::~SqlitePreferences() {
  Close();
}

void SqlitePreferences::Close() {
  // A failed sqlite3_open_v2 can still hand back a connection, so this also releases one that
  // never became usable.
  if (db_ != nullptr) sqlite3_close(db_);
  db_ = nullptr;
}

bool SqlitePreferences::Execute(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  Log::Write(std::string("Preferences store: ") + (message ? message : "error"));
  sqlite3_free(message);
  return false;
}

// On failure db_ may stay set, so that the constructor can still ask it for the error. SQLite
// reads the file lazily, so a file that is no database can pass the open and fail at the first
// statement instead.
bool SqlitePreferences::OpenDatabase() {
  std::error_code error;
  std::filesystem::create_directories(file_.parent_path(), error);
  if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    return false;
  }
  // Lets SQLite wait up to 2000 ms for another connection's lock instead of giving up at once.
  sqlite3_busy_timeout(db_, 2000);
  return Execute("PRAGMA journal_mode=WAL") && Execute(
                                                   "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY "
                                                   "NOT NULL, int_value INTEGER, text_value TEXT)");
}

// Failed means that a statement could not run to its end, and the constructor then looks at the
// error code; Damaged means that the rows were read but the check found faults.
SqlitePreferences::Load SqlitePreferences::LoadValues() {
  // Rows are read before the check, so that a damaged file still gives what it can.
  Statement select(db_, "SELECT key, int_value, text_value FROM prefs");
  if (!select) return Load::Failed;
  int step;
  while ((step = sqlite3_step(select.handle)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.handle, 0));
    if (key == nullptr) continue;
    if (sqlite3_column_type(select.handle, 2) == SQLITE_TEXT) {
      // The base class setter is named explicitly: the override would write each row straight back
      // to the table being read.
      MemoryPreferences::SetString(key, reinterpret_cast<const char*>(sqlite3_column_text(select.handle, 2)));
    } else {
      MemoryPreferences::SetInt(key, sqlite3_column_int(select.handle, 1));
    }
  }
  // The loop also ends on an error, and only SQLITE_DONE shows that all rows were seen.
  if (step != SQLITE_DONE) return Load::Failed;
  Statement check(db_, "PRAGMA quick_check");
  if (!check || sqlite3_step(check.handle) != SQLITE_ROW) return Load::Failed;
  // An intact database answers with the single row "ok"; otherwise the first row describes a
  // problem.
  const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.handle, 0));
  return verdict != nullptr && std::string_view(verdict) == "ok" ? Load::Ok : Load::Damaged;
}

void SqlitePreferences::ReadWithoutChanging(const std::string& reason) {
  Close();
  ClearValues();
  const std::string uri = ImmutableUri(file_);
  if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK)
    LoadValues();
  // With db_ null again, later changes skip the table and stay in memory. The result of the load
  // is not checked, as whatever it read is kept.
  Close();
  Log::Write("Preferences store " + file_.string() + " cannot be used (" + reason +
             "); it is kept as it is, " + std::to_string(AllValues().size()) +
             " values were read and this run keeps its changes in memory only");
}

void SqlitePreferences::Recover(const std::string& reason) {
  // The values in memory are already whatever LoadValues could read before it failed.
  foundDamaged_ = true;
  Close();
  const auto stamp =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  // With the file "p.db" at second 1700000000 this gives "p.db.damaged-1700000000", and its log
  // becomes "p.db.damaged-1700000000-wal".
  const std::filesystem::path aside = file_.string() + ".damaged-" + std::to_string(stamp);
  std::error_code error;
  if (std::filesystem::exists(file_, error)) std::filesystem::rename(file_, aside, error);
  // The side files belong to the old database and must be gone before a new one is created under
  // the same name. One that does not exist merely sets the error, which is ignored.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::filesystem::rename(file_.string() + suffix, aside.string() + suffix, error);
  }
  Log::Write("Preferences store " + file_.string() + " was damaged (" + reason + "); kept " +
             std::to_string(AllValues().size()) + " values, the old file is saved as " + aside.string());
  if (!OpenDatabase()) {
    Log::Write("Preferences store cannot be created; this run keeps its preferences in memory only");
    Close();
    return;
  }
  // Save is called directly because the values are already in memory; it writes the table and
  // leaves the collection being walked unchanged.
  for (const auto& [key, value] : AllValues()) Save(key, value);
}

void SqlitePreferences::WriteTogether(const std::function<void()>& writes) {
  // Inside an outer change the writes join its transaction.
  const bool together = db_ != nullptr && sqlite3_get_autocommit(db_) != 0 && Execute("BEGIN IMMEDIATE");
  writes();
  // A failed commit can leave the transaction open, so it is rolled back; the values in memory
  // stay changed. When no transaction was begun here, there is nothing to end.
  if (together && !Execute("COMMIT")) Execute("ROLLBACK");
}

void SqlitePreferences::SetInt(std::string_view key, int value) {
  MemoryPreferences::SetInt(key, value);
  Save(key, value);
}

void SqlitePreferences::SetString(std::string_view key, std::string_view value) {
  MemoryPreferences::SetString(key, value);
  Save(key, std::string(value));
}

// Inserts the key or replaces its row. One value column is filled and the other set to NULL: 5 is
// stored as (5, NULL) and "5" as (NULL, "5"), which is how LoadValues tells the types apart.
void SqlitePreferences::Save(std::string_view key, const Value& value) {
  if (db_ == nullptr) return;
  Statement upsert(
      db_,
      "INSERT INTO prefs (key, int_value, text_value) VALUES (?1, ?2, ?3) "
      "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, text_value = excluded.text_value");
  if (upsert) {
    BindText(upsert.handle, 1, key);
    if (const int* number = std::get_if<int>(&value)) {
      sqlite3_bind_int(upsert.handle, 2, *number);
      // Clears the text of a key that used to hold a string; LoadValues looks at the text first
      // and would otherwise bring the old value back.
      sqlite3_bind_null(upsert.handle, 3);
    } else {
      sqlite3_bind_null(upsert.handle, 2);
      BindText(upsert.handle, 3, std::get<std::string>(value));
    }
    if (sqlite3_step(upsert.handle) == SQLITE_DONE) return;
  }
  Log::Write("Preference " + std::string(key) + " could not be saved: " + sqlite3_errmsg(db_));
}

void SqlitePreferences::DeleteKey(std::string_view key) {
  MemoryPreferences::DeleteKey(key);
  if (db_ == nullptr) return;
  Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
  if (remove) {
    BindText(remove.handle, 1, key);
    // Deleting a key that has no row also ends in SQLITE_DONE, so it is not logged as a failure.
    if (sqlite3_step(remove.handle) == SQLITE_DONE) return;
  }
  Log::Write("Preference " + std::string(key) + " could not be deleted: " + sqlite3_errmsg(db_));
}

}  // namespace Platform
