/*
 * Gives a test its own database and reads back with plain SQL what the server stored there.
 * ZENTAVO_TEST_POSTGRES picks one of two implementations at build time: a new database in a shared
 * PostgreSQL cluster, or a SQLite file read through Query. Each check opens its own connection
 * from url and closes it again, so it sees what is committed at that moment.
 */
#include "TestDatabase.h"

#ifdef ZENTAVO_TEST_POSTGRES
#include <pqxx/pqxx>

#include "PostgresCluster.h"
#else
#include <sqlite3.h>

#include <stdexcept>
#endif

namespace ServerTest {

#ifdef ZENTAVO_TEST_POSTGRES

TestDatabase::TestDatabase() : url(PostgresCluster::Shared().NewDatabase()) {}

std::vector<std::string> TestDatabase::StoredEvents() const {
  pqxx::connection connection(url);
  pqxx::nontransaction query(connection);
  std::vector<std::string> lines;
  for (const pqxx::row& row : query.exec("SELECT device || ' ' || line FROM events ORDER BY id")) {
    lines.push_back(row[0].as<std::string>());
  }
  return lines;
}

std::vector<std::string> TestDatabase::PeriodsIn(const std::string& table) const {
  pqxx::connection connection(url);
  pqxx::nontransaction query(connection);
  std::vector<std::string> periods;
  for (const pqxx::row& row : query.exec("SELECT DISTINCT period FROM " + table + " ORDER BY period")) {
    periods.push_back(row[0].as<std::string>());
  }
  return periods;
}

bool TestDatabase::IsIntact() const {
  pqxx::connection connection(url);
  pqxx::nontransaction query(connection);
  // A missing or unreadable table makes exec throw, so true is returned only after both counts
  // have run.
  query.exec("SELECT COUNT(*) FROM players");
  query.exec("SELECT COUNT(*) FROM scores");
  return true;
}

#else

namespace {

// Runs `sql` on the file at `path` and gives the first column of every row.
std::vector<std::string> Query(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // sqlite3_open_v2 can hand back a handle even when it fails, and that handle still has to be
    // closed.
    sqlite3_close(db);
    throw std::runtime_error("cannot open " + path);
  }
  sqlite3_stmt* statement = nullptr;
  std::vector<std::string> column;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
    while (sqlite3_step(statement) == SQLITE_ROW) {
      column.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return column;
}

constexpr const char* kScheme = "sqlite:";

}  // namespace

// folder is declared before url in the class, so its path exists by the time the address is built
// from it.
TestDatabase::TestDatabase() : url(kScheme + (folder.Path() / "server.db").string()) {}

std::vector<std::string> TestDatabase::StoredEvents() const {
  // SQLite takes a plain path here, so the scheme is cut off: "sqlite:/tmp/a/server.db" becomes
  // "/tmp/a/server.db".
  return Query(url.substr(std::string(kScheme).size()),
               "SELECT device || ' ' || line FROM events ORDER BY id");
}

std::vector<std::string> TestDatabase::PeriodsIn(const std::string& table) const {
  return Query(url.substr(std::string(kScheme).size()),
               ("SELECT DISTINCT period FROM " + table + " ORDER BY period").c_str());
}

bool TestDatabase::IsIntact() const {
  return Query(url.substr(std::string(kScheme).size()), "PRAGMA integrity_check") ==
         std::vector<std::string>{"ok"};
}

#endif

}  // namespace ServerTest
