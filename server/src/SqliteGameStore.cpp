#include "SqliteGameStore.h"

#include <sqlite3.h>

#include <stdexcept>

namespace Kestrune::Zentavo::Server {

namespace {

// The order is a contract: FindPlayer reads these columns by position from 0, and BindPlayer
// numbers its parameters alike from 1, so stages is column 11 and parameter 12. Change all of them
// together.
constexpr const char* kPlayerColumns =
    "id, device, name, renamed, coin, stage, solves, sign_day, sign_time, level_reward, only_gold, "
    "stages, "
    "updated_at";
// ReadScore reads these by position, and saveScore inserts ?1 to ?8 in the same order.
constexpr const char* kScoreColumns =
    "period, player_id, stars, evidence, reached_at, reached_seq, result_seen, reward_claimed";

// Each entry brings the schema from version i to i + 1; a new version only ever appends an entry.
constexpr const char* kMigrations[] = {
    R"sql(
CREATE TABLE players (
  id INTEGER PRIMARY KEY,
  device TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL,
  renamed INTEGER NOT NULL,
  coin INTEGER NOT NULL,
  stage INTEGER NOT NULL,
  solves INTEGER NOT NULL,
  sign_day INTEGER NOT NULL,
  sign_time INTEGER NOT NULL,
  level_reward INTEGER NOT NULL,
  only_gold INTEGER NOT NULL,
  stages BLOB NOT NULL,
  updated_at INTEGER NOT NULL
);
CREATE TABLE scores (
  period INTEGER NOT NULL,
  player_id INTEGER NOT NULL REFERENCES players(id),
  stars INTEGER NOT NULL,
  evidence INTEGER NOT NULL,
  reached_at INTEGER NOT NULL,
  reached_seq INTEGER NOT NULL,
  result_seen INTEGER NOT NULL,
  reward_claimed INTEGER NOT NULL,
  PRIMARY KEY (period, player_id)
);
CREATE INDEX scores_by_place ON scores (period, stars DESC, reached_seq);
CREATE INDEX scores_by_player ON scores (player_id, period);
CREATE TABLE sequence (id INTEGER PRIMARY KEY CHECK (id = 1), value INTEGER NOT NULL);
INSERT INTO sequence VALUES (1, 0);
CREATE TABLE events (
  id INTEGER PRIMARY KEY,
  device TEXT NOT NULL,
  line TEXT NOT NULL,
  received_at INTEGER NOT NULL
);
)sql",
    // The daily budget of a device and the retention read the events by device and by age.
    R"sql(
CREATE INDEX events_by_device ON events (device, received_at);
CREATE INDEX events_by_age ON events (received_at);
)sql",
    // A place is the players of higher scores, read from one count per score, plus those who reached the
    // same score first: a count over the players ahead took as long as there were of them.
    R"sql(
CREATE TABLE score_counts (
  period INTEGER NOT NULL,
  stars INTEGER NOT NULL,
  players INTEGER NOT NULL,
  PRIMARY KEY (period, stars)
) WITHOUT ROWID;
INSERT INTO score_counts SELECT period, stars, COUNT(*) FROM scores GROUP BY period, stars;
CREATE TRIGGER score_counts_insert AFTER INSERT ON scores BEGIN
  INSERT INTO score_counts VALUES (NEW.period, NEW.stars, 1)
    ON CONFLICT (period, stars) DO UPDATE SET players = players + 1;
END;
CREATE TRIGGER score_counts_update AFTER UPDATE OF period, stars ON scores
  WHEN OLD.period != NEW.period OR OLD.stars != NEW.stars BEGIN
  UPDATE score_counts SET players = players - 1 WHERE period = OLD.period AND stars = OLD.stars;
  INSERT INTO score_counts VALUES (NEW.period, NEW.stars, 1)
    ON CONFLICT (period, stars) DO UPDATE SET players = players + 1;
END;
CREATE TRIGGER score_counts_delete AFTER DELETE ON scores BEGIN
  UPDATE score_counts SET players = players - 1 WHERE period = OLD.period AND stars = OLD.stars;
END;
)sql",
};

// Callers pass c_str() of the returned temporary, which lives only until the statement's
// constructor has returned.
std::string Sql(const char* head, const char* columns, const char* tail) {
  return std::string(head) + columns + tail;
}

}  // namespace

// The statements belong to the store's one connection and carry their bindings with them, so
// whoever uses one must hold the store's mutex. They name tables and columns that the migrations
// create, so they can be built only after Migrate.
struct SqliteGameStore::Statements {
  explicit Statements(sqlite3* db)
      : db(db),
        begin(db, "BEGIN IMMEDIATE"),
        commit(db, "COMMIT"),
        rollback(db, "ROLLBACK"),
        findPlayer(db, Sql("SELECT ", kPlayerColumns, " FROM players WHERE device = ?1").c_str()),
        insertPlayer(db,
                     "INSERT INTO players (device, name, renamed, coin, stage, solves, sign_day, sign_time, "
                     "level_reward, only_gold, stages, updated_at) "
                     "VALUES (?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)"),
        updatePlayer(db,
                     "UPDATE players SET name = ?3, renamed = ?4, coin = ?5, stage = ?6, solves = ?7, "
                     "sign_day = ?8, sign_time = ?9, level_reward = ?10, only_gold = ?11, stages = ?12, "
                     "updated_at = ?13 WHERE id = ?1"),
        findScore(db,
                  Sql("SELECT ", kScoreColumns, " FROM scores WHERE period = ?1 AND player_id = ?2").c_str()),
        latestScore(db, Sql("SELECT ", kScoreColumns,
                            " FROM scores WHERE player_id = ?1 AND period < ?2 AND stars > 0 "
                            "ORDER BY period DESC LIMIT 1")
                            .c_str()),
        // An upsert rather than a REPLACE, which would delete the row without its trigger.
        saveScore(db,
                  Sql("INSERT INTO scores (", kScoreColumns,
                      ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) ON CONFLICT (period, player_id) DO UPDATE "
                      "SET stars = ?3, evidence = ?4, reached_at = ?5, reached_seq = ?6, result_seen = ?7, "
                      "reward_claimed = ?8")
                      .c_str()),
        nextSequence(db, "UPDATE sequence SET value = value + 1 WHERE id = 1 RETURNING value"),
        placeOf(
            db,
            "SELECT COALESCE((SELECT SUM(players) FROM score_counts WHERE period = ?1 AND stars > ?2), 0) + "
            "(SELECT COUNT(*) FROM scores WHERE period = ?1 AND stars = ?2 AND reached_seq < ?3)"),
        table(db,
              "SELECT s.player_id, p.name, s.stars FROM scores s JOIN players p ON p.id = s.player_id "
              "WHERE s.period = ?1 AND s.stars > 0 ORDER BY s.stars DESC, s.reached_seq LIMIT ?2"),
        addEvent(db, "INSERT INTO events (device, line, received_at) VALUES (?1, ?2, ?3)"),
        countEvents(db, "SELECT COUNT(*) FROM events WHERE device = ?1 AND received_at >= ?2"),
        deleteEvents(db,
                     "DELETE FROM events WHERE id IN "
                     "(SELECT id FROM events WHERE received_at < ?1 ORDER BY received_at LIMIT ?2)"),
        deleteScores(
            db, "DELETE FROM scores WHERE rowid IN (SELECT rowid FROM scores WHERE period < ?1 LIMIT ?2)"),
        deleteScoreCounts(db, "DELETE FROM score_counts WHERE period < ?1"),
        health(db, "SELECT COUNT(*) FROM sequence") {}

  // Not owned: the store closes it after these statements are destroyed. Transactions also ask it
  // for the last row id and the number of changed rows.
  sqlite3* db;
  SqliteStatement begin, commit, rollback;
  SqliteStatement findPlayer, insertPlayer, updatePlayer;
  SqliteStatement findScore, latestScore, saveScore, nextSequence, placeOf, table;
  SqliteStatement addEvent, countEvents, deleteEvents, deleteScores, deleteScoreCounts, health;
};

namespace {

// Holds the store's lock from BEGIN to COMMIT or ROLLBACK.
class SqliteTransaction : public StoreTransaction {
 public:
  SqliteTransaction(std::mutex& mutex, SqliteGameStore::Statements& statements) : lock(mutex), s(statements) {
    // IMMEDIATE takes SQLite's write lock at once, so a transaction that reads first cannot fail
    // later when it turns to writing. If this throws, the destructor does not run, but the lock
    // member still frees the mutex.
    s.begin.Start().Run();
  }

  // Also covers a Commit that threw, since committed is then still false. The body runs before the
  // members are destroyed, so the rollback still happens under the mutex.
  ~SqliteTransaction() override {
    if (committed) return;
    try {
      s.rollback.Start().Run();
    } catch (const std::exception&) {
      // SQLite has already rolled back a transaction whose statement failed.
    }
  }

  std::optional<PlayerRow> FindPlayer(std::string_view device) override {
    SqliteStatement& q = s.findPlayer.Start().Bind(1, device);
    std::optional<PlayerRow> row;
    if (q.Step()) {
      row = PlayerRow{q.Int(0), q.Text(1), q.Text(2),      q.Int(3) != 0,
                      q.Int(4), q.Int(5),  q.Int(6),       q.Int(7),
                      q.Int(8), q.Int(9),  q.Int(10) != 0, StageRecords::Unpack(q.Blob(11)),
                      q.Int(12)};
    }
    q.Finish();
    return row;
  }

  // One transaction at a time: the look-up before the insert cannot miss a parallel one.
  std::optional<std::int64_t> InsertPlayer(const PlayerRow& player) override {
    // The id in `player` is ignored and SQLite assigns one. The last row id belongs to the
    // connection, so it is surely this insert's only because the mutex is held.
    BindPlayer(s.insertPlayer, player).Run();
    return sqlite3_last_insert_rowid(s.db);
  }

  // Finds the row by id and leaves the device as it is; an id without a row changes nothing.
  void UpdatePlayer(const PlayerRow& player) override { BindPlayer(s.updatePlayer, player).Run(); }

  std::optional<ScoreRow> FindScore(std::int64_t period, std::int64_t playerId) override {
    return ReadScore(s.findScore.Start().Bind(1, period).Bind(2, playerId));
  }

  // Skips periods without stars: with 12 stars in period 3, 8 in period 5 and 0 in period 6,
  // asking before period 7 gives the row of period 5.
  std::optional<ScoreRow> LatestScoreBefore(std::int64_t playerId, std::int64_t period) override {
    return ReadScore(s.latestScore.Start().Bind(1, playerId).Bind(2, period));
  }

  // Stores reachedSeq as given, so use it for changes that leave the stars alone, such as a
  // claimed reward. When the stars do change, the triggers move the player between counts: from 12
  // to 15 stars, the count for 12 falls by one and that for 15 rises by one.
  void SaveScore(const ScoreRow& score) override {
    s.saveScore.Start()
        .Bind(1, score.period)
        .Bind(2, score.playerId)
        .Bind(3, score.stars)
        .Bind(4, score.evidence)
        .Bind(5, score.reachedAt)
        .Bind(6, score.reachedSeq)
        .Bind(7, std::int64_t{score.resultSeen})
        .Bind(8, std::int64_t{score.rewardClaimed})
        .Run();
  }

  // Draws a new sequence number, so the player ranks behind those who already had the same stars.
  // The number is drawn in this transaction, and a rollback takes it back. The caller's row keeps
  // its old reachedSeq and has to take over the returned one.
  std::int64_t SaveRisenScore(const ScoreRow& score) override {
    ScoreRow risen = score;
    risen.reachedSeq = ReadOne(s.nextSequence.Start());
    SaveScore(risen);
    return risen.reachedSeq;
  }

  // Adds the players with more stars, those with equal stars and a lower sequence number, and one.
  // With two players on 9 stars and three on 7 with sequence numbers 35, 40 and 50, the one with
  // 40 gets 2 + 1 + 1 = 4. Without stars there is no place, shown as 0.
  int PlaceOf(const ScoreRow& score) override {
    if (score.stars <= 0) return 0;
    return static_cast<int>(ReadOne(
               s.placeOf.Start().Bind(1, score.period).Bind(2, score.stars).Bind(3, score.reachedSeq))) +
           1;
  }

  // Sorts by the same rule as PlaceOf, stars first and then the earlier sequence number, so the
  // two must change together. Players without stars are left out.
  std::vector<RankEntry> Table(std::int64_t period, int limit) override {
    SqliteStatement& q = s.table.Start().Bind(1, period).Bind(2, std::int64_t{limit});
    std::vector<RankEntry> entries;
    while (q.Step()) entries.push_back({q.Int(0), q.Text(1), q.Int(2)});
    q.Finish();
    return entries;
  }

  void AddEvents(std::string_view device, const std::vector<std::string_view>& lines,
                 std::int64_t receivedAt) override {
    // One insert per line, all inside the open transaction, so either the whole batch is kept or
    // none of it.
    for (std::string_view line : lines)
      s.addEvent.Start().Bind(1, device).Bind(2, line).Bind(3, receivedAt).Run();
  }

  std::int64_t CountEvents(std::string_view device, std::int64_t since) override {
    return ReadOne(s.countEvents.Start().Bind(1, device).Bind(2, since));
  }

  // Removes the oldest rows first and at most `limit` of them, which bounds how long one call
  // keeps the mutex. A result below a positive limit means that nothing older than `before` is
  // left.
  std::int64_t DeleteEventsBefore(std::int64_t before, int limit) override {
    s.deleteEvents.Start().Bind(1, before).Bind(2, std::int64_t{limit}).Run();
    return sqlite3_changes(s.db);
  }

  std::int64_t DeleteScoresBefore(std::int64_t period, int limit) override {
    s.deleteScores.Start().Bind(1, period).Bind(2, std::int64_t{limit}).Run();
    // Counts only the deleted scores, not the rows of score_counts that the delete trigger
    // changes. With 700 old rows and a limit of 500, two calls return 500 and 200.
    return sqlite3_changes(s.db);
  }

  // The triggers lower a count to 0 but leave its row, and this removes those rows. Call it once
  // the scores of these periods are gone; for scores still there, PlaceOf would no longer see the
  // players ahead.
  void DeleteScoreCountsBefore(std::int64_t period) override {
    s.deleteScoreCounts.Start().Bind(1, period).Run();
  }

  // The lock goes with the commit, so that the answer is written while the next request runs.
  void Commit() override {
    // If the commit throws, the flag stays false and the mutex stays held, so the destructor rolls
    // back. After a successful commit the object must not be used again, as its statements would
    // run without the mutex.
    s.commit.Start().Run();
    committed = true;
    lock.unlock();
  }

 private:
  // Serves both the insert and the update. The insert does not mention ?1 and the update does not
  // mention ?2, but both go up to ?13, so SQLite accepts a binding for every number.
  static SqliteStatement& BindPlayer(SqliteStatement& q, const PlayerRow& p) {
    return q.Start()
        .Bind(1, p.id)
        .Bind(2, p.device)
        .Bind(3, p.name)
        .Bind(4, std::int64_t{p.renamed})
        .Bind(5, p.coin)
        .Bind(6, p.stage)
        .Bind(7, p.solves)
        .Bind(8, p.signDay)
        .Bind(9, p.signTime)
        .Bind(10, p.levelReward)
        .Bind(11, std::int64_t{p.onlyGold})
        .BindBlob(12, p.stages.Pack())
        .Bind(13, p.updatedAt);
  }

  static std::optional<ScoreRow> ReadScore(SqliteStatement& q) {
    std::optional<ScoreRow> row;
    if (q.Step()) {
      row =
          ScoreRow{q.Int(0), q.Int(1), q.Int(2), q.Int(3), q.Int(4), q.Int(5), q.Int(6) != 0, q.Int(7) != 0};
    }
    q.Finish();
    return row;
  }

  // For queries that yield a row in any case, such as a COUNT. The one on sequence depends on the
  // single row that the first migration inserts. One step is enough there too, because SQLite
  // finishes an UPDATE before it returns the first RETURNING row.
  static std::int64_t ReadOne(SqliteStatement& q) {
    if (!q.Step()) throw std::runtime_error("sqlite: no row");
    const std::int64_t value = q.Int(0);
    q.Finish();
    return value;
  }

  std::unique_lock<std::mutex> lock;
  SqliteGameStore::Statements& s;
  bool committed = false;
};

}  // namespace

SqliteGameStore::SqliteGameStore(const std::string& path) {
  // NOMUTEX leaves out SQLite's own locking of the connection, so the store's mutex is what keeps
  // threads apart.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    // A failed open usually still yields a handle, which holds the message and must be closed; it
    // is null only when memory ran out. The message is copied before the close.
    const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    throw std::runtime_error("cannot open the database " + path + ": " + message);
  }
  try {
    // Waits up to five seconds for a lock held by another connection instead of failing at once.
    sqlite3_busy_timeout(db, 5000);
    Execute("PRAGMA journal_mode = WAL");
    // In WAL mode a commit survives a crash of the process without a sync per commit; only a loss of
    // power can take back the last commits.
    Execute("PRAGMA synchronous = NORMAL");
    // Off by default in SQLite, set per connection, and without effect inside a transaction, so it
    // has to come before Migrate begins one.
    Execute("PRAGMA foreign_keys = ON");
    // Commits no longer copy the log themselves, so without the checkpoint thread it would keep
    // growing.
    Execute("PRAGMA wal_autocheckpoint = 0");
    Migrate();
    statements = std::make_unique<Statements>(db);
  } catch (...) {
    // A constructor that throws gets no destructor call, so the connection has to be closed here.
    sqlite3_close(db);
    throw;
  }
  sqlite3* checkpointDb = nullptr;
  if (sqlite3_open_v2(path.c_str(), &checkpointDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    sqlite3_close(checkpointDb);
    statements.reset();
    sqlite3_close(db);
    throw std::runtime_error("cannot open the database " + path + " a second time for its checkpoints");
  }
  // Started last, when nothing after it can fail. The thread takes over checkpointDb and closes
  // it.
  checkpointer = std::thread([this, checkpointDb] { Checkpoint(checkpointDb); });
}

// Every transaction must have ended before this, since it refers to the mutex and the statements.
SqliteGameStore::~SqliteGameStore() {
  {
    // Set under the mutex, so that the change cannot fall between the thread's check and its
    // sleep, where the wake-up would be lost.
    std::lock_guard lock(checkpointMutex);
    closing = true;
  }
  checkpointWake.notify_one();
  checkpointer.join();
  // sqlite3_close refuses a connection that still has prepared statements.
  statements.reset();
  sqlite3_close(db);
}

void SqliteGameStore::Checkpoint(sqlite3* own) {
  constexpr auto kInterval = std::chrono::milliseconds(200);
  std::unique_lock lock(checkpointMutex);
  // A timeout returns false and runs a round; closing returns true and ends the loop. The mutex is
  // held during a round, so the destructor waits for a running one.
  while (!checkpointWake.wait_for(lock, kInterval, [this] { return closing; })) {
    // PASSIVE never blocks a writer; what it cannot copy now it copies on a later round.
    sqlite3_wal_checkpoint_v2(own, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  }
  sqlite3_close(own);
}

// Runs every statement in `sql` and stops at the first error. It takes no lock, as it is called
// only during construction, before a transaction can exist.
void SqliteGameStore::Execute(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : sqlite3_errmsg(db);
    sqlite3_free(error);
    throw std::runtime_error("sqlite: " + message);
  }
}

void SqliteGameStore::Migrate() {
  // The write lock is taken before the version is read, so of two processes starting on one file
  // the second waits and then finds the schema already current.
  Execute("BEGIN IMMEDIATE");
  try {
    SqliteStatement version(db, "PRAGMA user_version");
    version.Step();
    const auto current = static_cast<std::size_t>(version.Int(0));
    version.Finish();
    constexpr std::size_t kLatest = std::size(kMigrations);
    if (current > kLatest) throw std::runtime_error("the database was made by a newer zentavo-server");
    // The stored version is the index of the first entry to run: a new file has 0 and runs all
    // three, version 1 runs the last two, and version 3 runs none.
    for (std::size_t i = current; i < kLatest; ++i) Execute(kMigrations[i]);
    Execute(("PRAGMA user_version = " + std::to_string(kLatest)).c_str());
    Execute("COMMIT");
  } catch (...) {
    Execute("ROLLBACK");
    throw;
  }
}

// Blocks until the running transaction has ended. A thread that still holds one must not call
// this, because the mutex is not recursive.
std::unique_ptr<StoreTransaction> SqliteGameStore::Begin() {
  return std::make_unique<SqliteTransaction>(mutex, *statements);
}

// Runs a small read and turns a thrown error into false. It waits for the same mutex, so a long
// transaction delays the answer.
bool SqliteGameStore::IsHealthy() {
  try {
    std::lock_guard lock(mutex);
    statements->health.Start().Step();
    statements->health.Finish();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace Kestrune::Zentavo::Server
