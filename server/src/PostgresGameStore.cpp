/*
 * Keeps players, scores and events in PostgreSQL, with each StoreTransaction running on one pooled
 * connection. The constructor connects, migrates the schema and then prepares the named
 * statements, which belong to a connection, so every new connection passes through Prepare before
 * use. Begin borrows a connection, the transaction's methods run those statements on it, Commit
 * makes the work last, and the destructor rolls back what was not committed and gives the
 * connection back unless it broke. The mutex guards the idle list alone; a connection is used by
 * whoever borrowed it.
 */
#include "PostgresGameStore.h"

#include <pqxx/pqxx>
#include <stdexcept>

namespace Kestrune::Zentavo::Server {
namespace {

// Each entry brings the schema from version i to i + 1; a new version only ever appends an entry.
constexpr const char* kMigrations[] = {
    R"sql(
CREATE TABLE players (
  id BIGSERIAL PRIMARY KEY,
  device TEXT NOT NULL UNIQUE,
  name TEXT NOT NULL,
  renamed BOOLEAN NOT NULL,
  coin BIGINT NOT NULL,
  stage BIGINT NOT NULL,
  solves BIGINT NOT NULL,
  sign_day BIGINT NOT NULL,
  sign_time BIGINT NOT NULL,
  level_reward BIGINT NOT NULL,
  only_gold BOOLEAN NOT NULL,
  stages BYTEA NOT NULL,
  updated_at BIGINT NOT NULL
);
CREATE TABLE scores (
  period BIGINT NOT NULL,
  player_id BIGINT NOT NULL REFERENCES players(id),
  stars BIGINT NOT NULL,
  evidence BIGINT NOT NULL,
  reached_at BIGINT NOT NULL,
  reached_seq BIGINT NOT NULL,
  result_seen BOOLEAN NOT NULL,
  reward_claimed BOOLEAN NOT NULL,
  PRIMARY KEY (period, player_id)
);
CREATE INDEX scores_by_place ON scores (period, stars DESC, reached_seq);
CREATE INDEX scores_by_player ON scores (player_id, period);
CREATE SEQUENCE score_rises;
CREATE TABLE events (
  id BIGSERIAL PRIMARY KEY,
  device TEXT NOT NULL,
  line TEXT NOT NULL,
  received_at BIGINT NOT NULL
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
-- Each score's count is kept in 16 shards by player, so that uploads of equal scores seldom wait for
-- the same row.
CREATE TABLE score_counts (
  period BIGINT NOT NULL,
  stars BIGINT NOT NULL,
  shard INTEGER NOT NULL,
  players BIGINT NOT NULL,
  PRIMARY KEY (period, stars, shard)
);
INSERT INTO score_counts SELECT period, stars, player_id % 16, COUNT(*) FROM scores GROUP BY 1, 2, 3;
CREATE FUNCTION add_score_count(p BIGINT, s BIGINT, h INTEGER, d BIGINT) RETURNS void LANGUAGE sql AS $$
  INSERT INTO score_counts VALUES (p, s, h, d)
    ON CONFLICT (period, stars, shard) DO UPDATE SET players = score_counts.players + d
$$;
-- Count rows are changed in the order of their keys, so that two uploads never wait on each other in a
-- circle, and only as the transaction commits, so that a count's row is held for the commit alone.
-- Until then a transaction's own count is the old one, which only places below the new score can see.
CREATE FUNCTION count_score() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    PERFORM add_score_count(NEW.period, NEW.stars, (NEW.player_id % 16)::INTEGER, 1);
  ELSIF TG_OP = 'DELETE' THEN
    PERFORM add_score_count(OLD.period, OLD.stars, (OLD.player_id % 16)::INTEGER, -1);
  ELSIF (OLD.period, OLD.stars) < (NEW.period, NEW.stars) THEN
    PERFORM add_score_count(OLD.period, OLD.stars, (OLD.player_id % 16)::INTEGER, -1);
    PERFORM add_score_count(NEW.period, NEW.stars, (NEW.player_id % 16)::INTEGER, 1);
  ELSIF (OLD.period, OLD.stars) > (NEW.period, NEW.stars) THEN
    PERFORM add_score_count(NEW.period, NEW.stars, (NEW.player_id % 16)::INTEGER, 1);
    PERFORM add_score_count(OLD.period, OLD.stars, (OLD.player_id % 16)::INTEGER, -1);
  END IF;
  RETURN NULL;
END
$$;
CREATE CONSTRAINT TRIGGER scores_counted AFTER INSERT OR DELETE OR UPDATE OF period, stars ON scores
  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION count_score();
)sql",
};

// Any number of processes may start at once; this lock lets one of them migrate at a time.
constexpr long kMigrationLock = 0x7a656e7461766f;

// FindPlayer reads these columns by position, 0 for id up to 12 for updated_at, so a column added
// here shifts the indexes there. The stages travel as hexadecimal text, which Unhex turns back
// into bytes.
constexpr const char* kPlayerColumns =
    "id, device, name, renamed, coin, stage, solves, sign_day, sign_time, level_reward, only_gold, "
    "encode(stages, 'hex'), updated_at";
// The order serves ReadScore's indexes as well as the parameters of save_score and
// save_risen_score. Change them together.
constexpr const char* kScoreColumns =
    "period, player_id, stars, evidence, reached_at, reached_seq, result_seen, reward_claimed";

std::string Sql(const char* head, const char* columns, const char* tail) {
  return std::string(head) + columns + tail;
}

// Statements are known to one session under these names, so a connection that skipped this would
// fail at its first exec_prepared. PostgreSQL checks tables and columns while preparing, which is
// why the schema must be migrated first.
void Prepare(pqxx::connection& c) {
  // The player's row is locked for the rest of the transaction: one device's requests take turns
  // whichever process serves them.
  c.prepare("find_player", Sql("SELECT ", kPlayerColumns, " FROM players WHERE device = $1 FOR UPDATE"));
  // A device that already has a row makes the insert return no row, instead of an error that would
  // abort the transaction; InsertPlayer reports this as nullopt.
  c.prepare(
      "insert_player",
      "INSERT INTO players (device, name, renamed, coin, stage, solves, sign_day, sign_time, level_reward, "
      "only_gold, stages, updated_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, decode($11, 'hex'), "
      "$12) ON CONFLICT (device) DO NOTHING RETURNING id");
  c.prepare(
      "update_player",
      "UPDATE players SET name = $2, renamed = $3, coin = $4, stage = $5, solves = $6, sign_day = $7, "
      "sign_time = $8, level_reward = $9, only_gold = $10, stages = decode($11, 'hex'), updated_at = $12 "
      "WHERE id = $1");
  c.prepare("find_score", Sql("SELECT ", kScoreColumns, " FROM scores WHERE period = $1 AND player_id = $2"));
  // Takes the player first and the period second, the reverse of find_score. Rows without stars
  // are skipped: with 5 stars in period 3 and 0 in period 6, asking before period 7 gives period
  // 3.
  c.prepare("latest_score", Sql("SELECT ", kScoreColumns,
                                " FROM scores WHERE player_id = $1 AND period < $2 AND stars > 0 "
                                "ORDER BY period DESC LIMIT 1"));
  const std::string upsert =
      " ON CONFLICT (period, player_id) DO UPDATE SET stars = EXCLUDED.stars, evidence = EXCLUDED.evidence, "
      "reached_at = EXCLUDED.reached_at, reached_seq = EXCLUDED.reached_seq, result_seen = "
      "EXCLUDED.result_seen, "
      "reward_claimed = EXCLUDED.reward_claimed";
  c.prepare("save_score",
            Sql("INSERT INTO scores (", kScoreColumns, ") VALUES ($1, $2, $3, $4, $5, $6, $7, $8)") + upsert);
  // A rise takes its place in the order of rises in the same statement, saving a round trip.
  c.prepare("save_risen_score", Sql("INSERT INTO scores (", kScoreColumns,
                                    ") VALUES ($1, $2, $3, $4, $5, nextval('score_rises'), $6, $7)") +
                                    upsert + " RETURNING reached_seq");
  // Adds the players with more stars, summed over the shards, to those with equal stars and a
  // lower reached_seq. SUM over no rows is NULL, and COALESCE makes it 0 so that the top score
  // still gets a number.
  c.prepare("place_of",
            "SELECT COALESCE((SELECT SUM(players) FROM score_counts WHERE period = $1 AND stars > $2), 0) + "
            "(SELECT COUNT(*) FROM scores WHERE period = $1 AND stars = $2 AND reached_seq < $3)");
  c.prepare("table",
            "SELECT s.player_id, p.name, s.stars FROM scores s JOIN players p ON p.id = s.player_id "
            "WHERE s.period = $1 AND s.stars > 0 ORDER BY s.stars DESC, s.reached_seq LIMIT $2");
  c.prepare("add_event", "INSERT INTO events (device, line, received_at) VALUES ($1, $2, $3)");
  c.prepare("count_events", "SELECT COUNT(*) FROM events WHERE device = $1 AND received_at >= $2");
  c.prepare("delete_events",
            "DELETE FROM events WHERE id IN "
            "(SELECT id FROM events WHERE received_at < $1 ORDER BY received_at LIMIT $2)");
  c.prepare("delete_scores",
            "DELETE FROM scores WHERE (period, player_id) IN "
            "(SELECT period, player_id FROM scores WHERE period < $1 LIMIT $2)");
  // Removes the counts whatever they hold. A score deleted in the same transaction lowers its
  // count only at commit, would find the row gone and insert one of -1, so this belongs after
  // those deletions have committed.
  c.prepare("delete_score_counts", "DELETE FROM score_counts WHERE period < $1");
}

// Writes two lower-case digits per byte, high half first: byte 47 is 2 * 16 + 15 and becomes "2f".
// The statements decode this text into BYTEA.
std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    hex.push_back(kDigits[c >> 4]);
    hex.push_back(kDigits[c & 15]);
  }
  return hex;
}

// Reverses Hex for the lower-case digits that encode produces: "2f" gives 2 * 16 + 15 = 47. An odd
// last digit is left out.
std::string Unhex(std::string_view hex) {
  const auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'a' + 10; };
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<char>(digit(hex[i]) * 16 + digit(hex[i + 1])));
  }
  return bytes;
}

ScoreRow ReadScore(const pqxx::row& r) {
  return {r[0].as<std::int64_t>(), r[1].as<std::int64_t>(), r[2].as<std::int64_t>(), r[3].as<std::int64_t>(),
          r[4].as<std::int64_t>(), r[5].as<std::int64_t>(), r[6].as<bool>(),         r[7].as<bool>()};
}

// One pqxx transaction on a borrowed connection; the connection goes back to the pool with it.
class PostgresTransaction : public StoreTransaction {
 public:
  // If no transaction can be started, the destructor will not run, because the object was never
  // completed; the borrowed connection is then closed with its member and does not return to the
  // pool.
  explicit PostgresTransaction(PostgresGameStore& store) : store(store), connection(store.Borrow()) {
    try {
      work = std::make_unique<pqxx::work>(*connection);
    } catch (const std::exception& e) {
      if (store.IsConnectionLost(e)) store.DropIdle();
      throw;
    }
  }

  ~PostgresTransaction() override {
    const bool usable = committed || connection->is_open();
    // The transaction goes first, since it refers to the connection; without a Commit this rolls
    // its changes back.
    work.reset();
    if (usable) {
      store.GiveBack(std::move(connection));
    } else {
      store.DropIdle();
    }
  }

  // The row stays locked until this transaction ends, so reading, changing and UpdatePlayer cannot
  // overlap with another request for the same device. No row means no lock, and two first requests
  // of a device are settled by InsertPlayer.
  std::optional<PlayerRow> FindPlayer(std::string_view device) override {
    const pqxx::result r = work->exec_prepared("find_player", std::string(device));
    if (r.empty()) return std::nullopt;
    const pqxx::row row = r[0];
    return PlayerRow{row[0].as<std::int64_t>(), row[1].as<std::string>(),
                     row[2].as<std::string>(),  row[3].as<bool>(),
                     row[4].as<std::int64_t>(), row[5].as<std::int64_t>(),
                     row[6].as<std::int64_t>(), row[7].as<std::int64_t>(),
                     row[8].as<std::int64_t>(), row[9].as<std::int64_t>(),
                     row[10].as<bool>(),        StageRecords::Unpack(Unhex(row[11].as<std::string>())),
                     row[12].as<std::int64_t>()};
  }

  // The id in p is not used; the database assigns one and it is returned. Nullopt means that
  // another request has already created the device's row.
  std::optional<std::int64_t> InsertPlayer(const PlayerRow& p) override {
    const pqxx::result r = work->exec_prepared("insert_player", p.device, p.name, p.renamed, p.coin, p.stage,
                                               p.solves, p.signDay, p.signTime, p.levelReward, p.onlyGold,
                                               Hex(p.stages.Pack()), p.updatedAt);
    if (r.empty()) return std::nullopt;
    return r[0][0].as<std::int64_t>();
  }

  void UpdatePlayer(const PlayerRow& p) override {
    work->exec_prepared("update_player", p.id, p.name, p.renamed, p.coin, p.stage, p.solves, p.signDay,
                        p.signTime, p.levelReward, p.onlyGold, Hex(p.stages.Pack()), p.updatedAt);
  }

  std::optional<ScoreRow> FindScore(std::int64_t period, std::int64_t playerId) override {
    const pqxx::result r = work->exec_prepared("find_score", period, playerId);
    if (r.empty()) return std::nullopt;
    return ReadScore(r[0]);
  }

  std::optional<ScoreRow> LatestScoreBefore(std::int64_t playerId, std::int64_t period) override {
    const pqxx::result r = work->exec_prepared("latest_score", playerId, period);
    if (r.empty()) return std::nullopt;
    return ReadScore(r[0]);
  }

  // Writes reachedSeq as given, which keeps the player's position among equal scores;
  // SaveRisenScore is for stars that went up.
  void SaveScore(const ScoreRow& s) override {
    work->exec_prepared("save_score", s.period, s.playerId, s.stars, s.evidence, s.reachedAt, s.reachedSeq,
                        s.resultSeen, s.rewardClaimed);
  }

  // Ignores s.reachedSeq and returns the fresh one from the sequence, which PlaceOf needs.
  // Sequence numbers are not rolled back, so gaps appear, but later rises still get higher
  // numbers.
  std::int64_t SaveRisenScore(const ScoreRow& s) override {
    return work
        ->exec_prepared1("save_risen_score", s.period, s.playerId, s.stars, s.evidence, s.reachedAt,
                         s.resultSeen, s.rewardClaimed)[0]
        .as<std::int64_t>();
  }

  int PlaceOf(const ScoreRow& score) override {
    if (score.stars <= 0) return 0;
    // With 3 players above and 2 who reached the same stars earlier, the query gives 5 and the
    // place is 6. The counts change at commit, but a raised score's old count lies below the new
    // one and does not enter the sum.
    return work->exec_prepared1("place_of", score.period, score.stars, score.reachedSeq)[0].as<int>() + 1;
  }

  std::vector<RankEntry> Table(std::int64_t period, int limit) override {
    std::vector<RankEntry> entries;
    for (const pqxx::row& r : work->exec_prepared("table", period, limit)) {
      entries.push_back({r[0].as<std::int64_t>(), r[1].as<std::string>(), r[2].as<std::int64_t>()});
    }
    return entries;
  }

  void AddEvents(std::string_view device, const std::vector<std::string_view>& lines,
                 std::int64_t receivedAt) override {
    for (std::string_view line : lines) {
      work->exec_prepared("add_event", std::string(device), std::string(line), receivedAt);
    }
  }

  std::int64_t CountEvents(std::string_view device, std::int64_t since) override {
    return work->exec_prepared1("count_events", std::string(device), since)[0].as<std::int64_t>();
  }

  std::int64_t DeleteEventsBefore(std::int64_t before, int limit) override {
    return work->exec_prepared("delete_events", before, limit).affected_rows();
  }

  std::int64_t DeleteScoresBefore(std::int64_t period, int limit) override {
    return work->exec_prepared("delete_scores", period, limit).affected_rows();
  }

  void DeleteScoreCountsBefore(std::int64_t period) override {
    work->exec_prepared("delete_score_counts", period);
  }

  void Commit() override {
    work->commit();
    // Set only after commit returned, so a commit that threw leaves the destructor to ask the
    // connection whether it is still open.
    committed = true;
  }

 private:
  PostgresGameStore& store;
  std::unique_ptr<pqxx::connection> connection;
  std::unique_ptr<pqxx::work> work;
  bool committed = false;
};

}  // namespace

PostgresGameStore::PostgresGameStore(const std::string& url, int connections) : url(url) {
  try {
    // The first connection migrates before anything is prepared, and it is made even when
    // connections is 0 or less.
    std::unique_ptr<pqxx::connection> first = Connect();
    Migrate(*first);
    Prepare(*first);
    idle.push_back(std::move(first));
    for (int i = 1; i < connections; ++i) {
      idle.push_back(Connect());
      Prepare(*idle.back());
    }
  } catch (const pqxx::failure& e) {
    throw std::runtime_error(std::string("cannot open the PostgreSQL database: ") + e.what());
  }
}

PostgresGameStore::~PostgresGameStore() = default;

std::unique_ptr<pqxx::connection> PostgresGameStore::Connect() {
  return std::make_unique<pqxx::connection>(url);
}

// Everything runs in one transaction, so a failing script leaves the old schema and version in
// place, and the advisory lock is released at commit or rollback.
void PostgresGameStore::Migrate(pqxx::connection& connection) {
  pqxx::work work(connection);
  // Waits for another migrating process; the version must be read after this, or two processes
  // could run the same scripts.
  work.exec_params("SELECT pg_advisory_xact_lock($1)", kMigrationLock);
  work.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
  const pqxx::result version = work.exec("SELECT version FROM schema_version");
  // A new database has no row and starts at 0. At version 1, entries 1 and 2 run and the table
  // ends at 3.
  const std::size_t current = version.empty() ? 0 : version[0][0].as<std::size_t>();
  constexpr std::size_t kLatest = std::size(kMigrations);
  if (current > kLatest) throw std::runtime_error("the database was made by a newer zentavo-server");
  for (std::size_t i = current; i < kLatest; ++i) work.exec(kMigrations[i]);
  work.exec("DELETE FROM schema_version");
  work.exec_params("INSERT INTO schema_version VALUES ($1)", static_cast<int>(kLatest));
  work.commit();
}

std::unique_ptr<pqxx::connection> PostgresGameStore::Borrow() {
  std::unique_lock lock(mutex);
  if (idle.empty()) {
    // Connecting can take long, and other threads should not wait on the mutex for it.
    lock.unlock();
    // The pool grows to the number of requests served at once, which the server's threads bound; a
    // connection that broke was dropped and is replaced the same way.
    auto fresh = Connect();
    Prepare(*fresh);
    return fresh;
  }
  auto connection = std::move(idle.back());
  idle.pop_back();
  return connection;
}

void PostgresGameStore::GiveBack(std::unique_ptr<pqxx::connection> connection) {
  std::lock_guard lock(mutex);
  idle.push_back(std::move(connection));
}

std::unique_ptr<StoreTransaction> PostgresGameStore::Begin() {
  return std::make_unique<PostgresTransaction>(*this);
}

void PostgresGameStore::DropIdle() {
  // Declared before the lock, so it is destroyed after the mutex is released and closing the
  // connections holds up no other thread.
  std::vector<std::unique_ptr<pqxx::connection>> dropped;
  std::lock_guard lock(mutex);
  dropped.swap(idle);
}

bool PostgresGameStore::IsConnectionLost(const std::exception& error) const {
  if (dynamic_cast<const pqxx::broken_connection*>(&error)) return true;
  // An administrator's or a crash's shutdown ends the session with an error of class 57P.
  const auto* sql = dynamic_cast<const pqxx::sql_error*>(&error);
  return sql && sql->sqlstate().starts_with("57P");
}

bool PostgresGameStore::IsHealthy() {
  // A pooled connection that broke with a restart is replaced once; only a query that works counts.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      auto connection = Borrow();
      // If the query throws, the connection is closed while the exception unwinds and never
      // reaches the pool. The temporary nontransaction ends with this statement, before the
      // connection is given back.
      pqxx::nontransaction(*connection).exec("SELECT 1");
      GiveBack(std::move(connection));
      return true;
    } catch (const std::exception& e) {
      if (!IsConnectionLost(e)) return false;
      DropIdle();
    }
  }
  return false;
}

}  // namespace Kestrune::Zentavo::Server
