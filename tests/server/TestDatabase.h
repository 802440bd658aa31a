#pragma once

#include <string>
#include <vector>

#include "TempFolder.h"

namespace ServerTest {

// A fresh, empty database for one test: a SQLite file in a temporary folder, or in the PostgreSQL
// build of the tests a new database in the cluster that the test run started.
class TestDatabase {
 public:
  TestDatabase();

  // The address to give the server (`--db`).
  const std::string& Url() const { return url; }
  // The analytics lines stored, each as "device line", oldest first.
  std::vector<std::string> StoredEvents() const;
  // The ranking periods that rows of `table` ("scores" or "score_counts") are kept for, in order.
  std::vector<std::string> PeriodsIn(const std::string& table) const;
  // Whether the database reports no damage.
  bool IsIntact() const;

 private:
  TempFolder folder;
  std::string url;
};

}  // namespace ServerTest
