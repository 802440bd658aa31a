#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "GameService.h"
#include "GameStore.h"
#include "RankCalendar.h"
#include "ServerCommandLine.h"
#include "ServerConfig.h"
#include "StageRecords.h"
#include "TestServer.h"
#include "UploadBody.h"
#include "protocol/JsonParser.h"
#include "protocol/Messages.h"
#include "protocol/PlayerName.h"

namespace ServerTest {
namespace {

namespace Server = Kestrune::Zentavo::Server;
using Json = nlohmann::ordered_json;

// Builds the request body a client would post and parses it back, which lets a test alter single
// members before handing the document to the parser.
Json Record(const Progress& progress = {}) {
  return Json::parse(UploadBody(progress));
}

TEST(UploadRecordTest, TakesTheGamesRecord) {
  const auto upload =
      Server::AcceptUpload(UploadBody({.stars = {3, 2, 0}, .coin = 40, .starReward = 5}), 1000);
  ASSERT_TRUE(upload);
  const auto* record = &upload->record;
  EXPECT_EQ(record->coin, 40);
  EXPECT_EQ(record->stage, 3);
  EXPECT_EQ(record->solves, 3);
  EXPECT_EQ(record->starReward, 5);
  EXPECT_EQ(record->name, "Abc123");
  ASSERT_EQ(upload->stages.Records().size(), 3u);
  EXPECT_EQ(upload->stages.Records()[1][1], 2);
}

TEST(UploadRecordTest, RefusesMalformedMembers) {
  struct Case {
    const char* what;
    Json::json_pointer member;
    Json value;
  };
  const Case cases[] = {
      {"quoted number", Json::json_pointer("/coin"), "40"},
      {"negative coins", Json::json_pointer("/coin"), -1},
      {"beyond 32 bits", Json::json_pointer("/coin"), 4294967296LL},
      {"stage 0", Json::json_pointer("/stage"), 0},
      {"stage beyond the catalogue", Json::json_pointer("/stage"), 1001},
      {"fractional star reward", Json::json_pointer("/starReward"), 1.5},
      {"items not an array", Json::json_pointer("/items"), 3},
      {"negative solves", Json::json_pointer("/items/0"), -3},
      {"name a number", Json::json_pointer("/name"), 7},
      {"onlyGold a number", Json::json_pointer("/onlyGold"), 1},
      {"four stars", Json::json_pointer("/stagesInfo/1/1"), 4},
      {"negative stars", Json::json_pointer("/stagesInfo/1/1"), -1},
      {"gain of four", Json::json_pointer("/stagesInfo/1/3"), 4},
      {"position out of order", Json::json_pointer("/stagesInfo/1/0"), 2},
      {"record of four numbers", Json::json_pointer("/stagesInfo/1"), Json::array({1, 0, 0, 0})},
      {"negative time", Json::json_pointer("/stagesInfo/0/4"), -5},
      {"no records", Json::json_pointer("/stagesInfo"), Json::array()},
  };
  for (const Case& c : cases) {
    Json doc = Record({.stars = {3, 1}});
    doc[c.member] = c.value;
    EXPECT_FALSE(Server::AcceptUpload(doc.dump(), 1000)) << c.what;
  }
  for (const char* member : {"coin", "stage", "items", "name", "onlyGold", "stagesInfo", "starReward"}) {
    Json doc = Record();
    doc.erase(member);
    EXPECT_FALSE(Server::AcceptUpload(doc.dump(), 1000)) << "without " << member;
  }
  EXPECT_FALSE(Server::AcceptUpload(UploadBody({.stars = std::vector<int>(4, 1)}), 3))
      << "more records than levels";
  Json beyondStage = Record({.stars = {3, 1, 2}});
  beyondStage["stage"] = 2;
  EXPECT_FALSE(Server::AcceptUpload(beyondStage.dump(), 1000)) << "a stage record beyond the uploaded stage";
  beyondStage["stage"] = 3;
  EXPECT_TRUE(Server::AcceptUpload(beyondStage.dump(), 1000)) << "one record per level up to the stage";
}

// The record is read as the text is parsed; it must come out as a parsed document would read: the last
// of a repeated member counts, members nested under other names are not the record's, and every form
// check holds wherever in the text the member stands.
TEST(UploadRecordTest, ReadsTheTextAsItsParsedDocumentReads) {
  const std::string body = UploadBody({.stars = {3, 1}, .coin = 40});
  const std::string inner = body.substr(1, body.size() - 2);
  const std::string deep = std::string(70, '[') + std::string(70, ']');
  const std::string nested = std::string(40, '[') + std::string(40, ']');
  struct Case {
    const char* what;
    std::string text;
    bool accepted;
  };
  const Case cases[] = {
      {"the record", body, true},
      {"a bad coin before the good one", "{\"coin\":-1," + inner + "}", true},
      {"a bad coin after the good one", "{" + inner + ",\"coin\":-1}", false},
      {"records then an object", "{" + inner + ",\"stagesInfo\":{}}", false},
      {"a number then the records", "{\"stagesInfo\":7," + inner + "}", true},
      {"records of another member",
       "{" + inner + R"(,"background":{"coin":-1,"items":[[1]],"stagesInfo":[[9]]}})", true},
      {"an array as the first item", "{" + inner + ",\"items\":[[1],0,0]}", false},
      {"other items of any form", "{" + inner + R"(,"items":[2,[1],{"a":1}]})", true},
      {"no items", "{" + inner + ",\"items\":[]}", false},
      {"the name an object", "{" + inner + R"(,"name":{"a":"b"}})", false},
      {"a record of six numbers", "{" + inner + ",\"stagesInfo\":[[0,0,0,0,1,5]]}", false},
      {"an array inside a record", "{" + inner + ",\"stagesInfo\":[[0,[0],0,0,1]]}", false},
      {"a fraction in a record", "{" + inner + ",\"stagesInfo\":[[0,0,0,0,1.0]]}", false},
      {"a number among the records", "{" + inner + ",\"stagesInfo\":[[0,0,0,0,1],3]}", false},
      {"one record", "{" + inner + ",\"stagesInfo\":[[0,0,0,0,1]]}", true},
      {"the status a number", "{" + inner + ",\"stagesInfoStatus\":5}", true},
      {"an array around it", "[" + body + "]", false},
      {"text after it", body + " x", false},
      {"nested too deep elsewhere", "{" + inner + ",\"background\":" + deep + "}", false},
      {"nested within the limit elsewhere", "{" + inner + ",\"background\":" + nested + "}", true},
  };
  for (const Case& c : cases) {
    const auto upload = Server::AcceptUpload(c.text, 1000);
    EXPECT_EQ(upload.has_value(), c.accepted) << c.what;
    if (upload) {
      EXPECT_EQ(upload->record.coin, 40) << c.what;
    }
  }
  const auto items = Server::AcceptUpload("{" + inner + R"(,"items":[2,[1],{"a":1}]})", 1000);
  ASSERT_TRUE(items);
  EXPECT_EQ(items->record.solves, 2);
  const auto status = Server::AcceptUpload("{" + inner + ",\"stagesInfoStatus\":5}", 1000);
  ASSERT_TRUE(status);
  EXPECT_FALSE(status->record.update);
}

TEST(StageRecordsTest, GainsCountOnlyRisesOfTheBest) {
  const auto parse = [](const std::vector<int>& stars) {
    // The result is dereferenced unchecked, so the lists passed in must be valid: not empty, with
    // 0 to 3 stars per level.
    return *Server::StageRecords::Parse(Record({.stars = stars})["stagesInfo"], 1000);
  };
  // Gains are summed level by level, and a level the other copy lacks counts from 0: 3 over 3
  // gives 0, 2 over 1 gives 1, and 1 over nothing gives 1, so 2 in total.
  EXPECT_EQ(parse({3, 2, 1}).GainsOver(parse({3, 1})), 2);
  EXPECT_EQ(parse({1, 1}).GainsOver(parse({3, 1, 2})), 0) << "a stale copy wins nothing";
  EXPECT_EQ(parse({3}).GainsOver(parse({3})), 0);

  // Merging keeps the better result of each level: max(3, 1) = 3, max(0, 2) = 2, and the third
  // level is taken over as it is.
  const auto merged = parse({3, 0, 2}).MergedWith(parse({1, 2}));
  ASSERT_EQ(merged.Records().size(), 3u) << "a level only the stored copy holds is kept";
  EXPECT_EQ(merged.Records()[0][1], 3);
  EXPECT_EQ(merged.Records()[1][1], 2);
  EXPECT_EQ(merged.Records()[2][1], 2);
}

TEST(StageRecordsTest, PackedRecordsReadBackTheSame) {
  // The times in the last column run from 0 to 2147483647, the largest signed 32-bit value, so a
  // narrower packed field would show up here.
  const auto records = *Server::StageRecords::Parse(
      Json::parse(R"([[0,3,0,3,1704070000],[1,0,0,0,2147483647],[2,2,0,1,0]])"), 1000);
  EXPECT_EQ(Server::StageRecords::Unpack(records.Pack()).ToJson(), records.ToJson());
  // Dropping the first byte leaves data that no longer holds whole records; it must throw and not
  // yield shifted numbers.
  EXPECT_THROW(Server::StageRecords::Unpack(records.Pack().substr(1)), std::runtime_error);
}

TEST(SqliteGameStoreTest, RefusesADatabaseOfANewerServer) {
  TempFolder folder;
  const std::string path = (folder.Path() / "server.db").string();
  // Creates the database file. The returned store is dropped at the end of the statement, before
  // the test opens the same file itself.
  Server::GameStore::Open("sqlite:" + path);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // SQLite keeps user_version in the database file for the application's own use. Raising it to 99
  // makes the file look like the work of a later server.
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  EXPECT_THROW(Server::GameStore::Open("sqlite:" + path), std::runtime_error);
  EXPECT_THROW(Server::GameStore::Open("mysql://127.0.0.1/x"), std::runtime_error);
}

TEST(PlayerNameTest, AcceptsOnlyShortAsciiNames) {
  struct Case {
    const char* name;
    bool acceptable;
  };
  const Case cases[] = {
      {"abc_12", true},         {"Zx-9", true},
      {"abcdefghijkl", true},   {"a", true},
      {"abcdefghijklm", false}, {"", false},
      {"ab c", false},          {"\xe5\x90\x8d\xe5\xad\x97", false},
      {"a?b", false},           {"<b>x</b>", false},
      {"tab\t", false},         {"caf\xc3\xa9", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Kestrune::Zentavo::Protocol::PlayerName::IsAcceptable(c.name), c.acceptable) << c.name;
}

TEST(RankCalendarTest, NumbersPeriodsFromTheStart) {
  const Server::RankCalendar calendar({.startTime = 1000, .period = 100});
  // Before the start there is no period, which has to differ from period 0, so the result is an
  // optional.
  EXPECT_FALSE(calendar.PeriodAt(999));
  EXPECT_EQ(calendar.PeriodAt(1000), 0);
  EXPECT_EQ(calendar.PeriodAt(1099), 0);
  // A period includes its first second and excludes the first of the next one, so 1099 is still
  // period 0.
  EXPECT_EQ(calendar.PeriodAt(1100), 1);
  EXPECT_EQ(calendar.StartOf(3), 1300);
  // (1250 - 1000) / 100 is 2 in whole numbers, and 1000 + 2 * 100 gives 1200. A time before the
  // start gets the start itself.
  EXPECT_EQ(calendar.CurrentStart(1250), 1200);
  EXPECT_EQ(calendar.CurrentStart(10), 1000);
}

// The key variable belongs to the whole process, so it is cleared before and after each test. A
// value set outside or left by another test would otherwise hide a missing key.
class ServerConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { unsetenv("ZENTAVO_SERVER_KEY"); }
  void TearDown() override { unsetenv("ZENTAVO_SERVER_KEY"); }
  // Every call overwrites the same server.json, so a path returned earlier then leads to the new
  // text.
  std::string Write(const std::string& text) {
    const auto path = folder.Path() / "server.json";
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before Load reads it.
    std::ofstream(path) << text;
    return path.string();
  }
  TempFolder folder;
};

TEST_F(ServerConfigTest, ReadsTheFileAndTheEnvironmentOverridesTheKey) {
  const std::string path = Write(R"({"key": "from-file", "bundleIdentifiers": ["a.b"],
      "ranking": {"period": 3600, "userLevel": 4, "rewards": [9, 8, 7, 6]},
      "limits": {"devicePerSecond": 2, "deviceBurst": 5}, "webRoot": "web/build"})");
  Server::ServerConfig config = Server::ServerConfig::Load(path);
  EXPECT_EQ(config.key, "from-file");
  EXPECT_EQ(config.bundleIdentifiers, std::vector<std::string>{"a.b"});
  EXPECT_EQ(config.rank.period, 3600);
  EXPECT_EQ(config.rank.userLevel, 4);
  EXPECT_EQ(config.rank.rewards, (std::vector<int>{9, 8, 7, 6}));
  EXPECT_EQ(config.deviceRate.burst, 5);
  EXPECT_EQ(config.webRoot, "web/build");
  EXPECT_EQ(config.basePath, "/api/") << "defaults stay where the file is silent";
  EXPECT_EQ(Server::ServerConfig::Load(Write(R"({"key": "k"})")).webRoot, "") << "no files by default";

  // By now `path` holds the short file written just above, with the key "k"; the environment wins
  // over that one.
  setenv("ZENTAVO_SERVER_KEY", "from-environment", 1);
  EXPECT_EQ(Server::ServerConfig::Load(path).key, "from-environment");
}

TEST_F(ServerConfigTest, RefusesToStartWithoutAKeyOrWithABadFile) {
  EXPECT_THROW(Server::ServerConfig::Load(""), std::runtime_error) << "no key anywhere";
  // Apart from the first two, these texts carry a usable key, so the refusal must come from the
  // other member: a period of 0, too few rewards, a base path without its leading slash, or a
  // burst below one request.
  const char* bad[] = {
      "{not json",
      R"({"key": 5})",
      R"({"key": "k", "ranking": {"period": 0}})",
      R"({"key": "k", "ranking": {"rewards": [1, 2]}})",
      R"({"key": "k", "basePath": "api"})",
      R"({"key": "k", "limits": {"devicePerSecond": 1, "deviceBurst": 0.5}})",
  };
  for (const char* text : bad)
    EXPECT_THROW(Server::ServerConfig::Load(Write(text)), std::runtime_error) << text;
  EXPECT_THROW(Server::ServerConfig::Load((folder.Path() / "missing.json").string()), std::runtime_error);
}

TEST_F(ServerConfigTest, RefusesUnknownSettingsAndWrongTypesByName) {
  struct Case {
    const char* text;
    const char* named;
  };
  const Case cases[] = {
      {R"({"key": "k", "threadz": 4})", "\"threadz\""},
      {R"({"key": "k", "ranking": {"periodd": 60}})", "\"ranking.periodd\""},
      {R"({"key": "k", "threads": "4"})", "\"threads\""},
      {R"({"key": "k", "threads": 1.5})", "\"threads\""},
      {R"({"key": "k", "maxBodyBytes": -1})", "\"maxBodyBytes\""},
      {R"({"key": "k", "ranking": 5})", "\"ranking\""},
      {R"({"key": "k", "tasks": {"info": [{"target": 1}]}})", "\"tasks.info\"[0]"},
      {R"({"key": "k", "keys": ["a", 2]})", "\"keys\"[1]"},
      {R"({"key": "k", "trustedProxies": ["10.0.0.0/33"]})", "trustedProxies"},
      {R"({"key": "k", "trustedProxies": ["proxy.internal"]})", "proxy.internal"},
      {R"({"key": "k", "connections": {"requestSeconds": 0}})", "connections"},
      {R"({"key": "k", "ranking": {"keepPeriods": -1}})", "\"ranking.keepPeriods\""},
  };
  for (const Case& c : cases) {
    try {
      Server::ServerConfig::Load(Write(c.text));
      ADD_FAILURE() << c.text << " was accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << c.text << ": " << e.what();
    }
  }
}

TEST_F(ServerConfigTest, EverySettingMayComeFromTheEnvironment) {
  const std::string path =
      Write(R"({"key": "from-file", "ranking": {"period": 60}, "db": "sqlite:file.db"})");
  const std::pair<const char*, const char*> variables[] = {
      {"ZENTAVO_SERVER_DB", "postgresql://zentavo:secret@127.0.0.1/zentavo"},
      {"ZENTAVO_SERVER_RANKING_PERIOD", "3600"},
      {"ZENTAVO_SERVER_TRUSTED_PROXIES", "10.0.0.1,192.168.0.0/16"},
      {"ZENTAVO_SERVER_CONNECTIONS_PER_ADDRESS", "3"},
      {"ZENTAVO_SERVER_KEYS", R"(["old-1", "old-2"])"},
      {"ZENTAVO_SERVER_EVENTS_RETENTION_DAYS", "7"},
      {"ZENTAVO_SERVER_RANKING_KEEP_PERIODS", "2"},
  };
  for (const auto& [name, value] : variables) setenv(name, value, 1);
  const Server::ServerConfig config = Server::ServerConfig::Load(path);
  EXPECT_EQ(config.db, "postgresql://zentavo:secret@127.0.0.1/zentavo") << "the environment wins";
  EXPECT_EQ(config.rank.period, 3600);
  EXPECT_EQ(config.trustedProxies, (std::vector<std::string>{"10.0.0.1", "192.168.0.0/16"}));
  EXPECT_EQ(config.connections.perAddress, 3);
  EXPECT_EQ(config.VerifyingKeys(), (std::vector<std::string>{"from-file", "old-1", "old-2"}));
  EXPECT_EQ(config.events.retentionDays, 7);
  EXPECT_EQ(config.rank.keepPeriods, 2);

  for (const auto& [name, bad] :
       {std::pair{"ZENTAVO_SERVER_THREADS", "many"}, std::pair{"ZENTAVO_SERVER_THREDS", "4"}}) {
    setenv(name, bad, 1);
    try {
      Server::ServerConfig::Load(path);
      ADD_FAILURE() << name << " was accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
    unsetenv(name);
  }
  for (const auto& [name, value] : variables) unsetenv(name);
}

TEST(ServerCommandLineTest, ReadsTheOptions) {
  const auto options =
      Server::ServerCommandLine::Parse({"--listen", "0.0.0.0:9000", "--db", "sqlite:/tmp/x.db", "--config",
                                        "c.json", "--no-access-log", "--web-root", "build-web/dist"});
  EXPECT_TRUE(options.error.empty());
  EXPECT_EQ(options.host, "0.0.0.0");
  EXPECT_EQ(options.port, 9000);
  EXPECT_EQ(options.db, "sqlite:/tmp/x.db");
  EXPECT_EQ(options.config, "c.json");
  EXPECT_FALSE(options.accessLog);
  EXPECT_EQ(options.webRoot, "build-web/dist");

  const auto attached = Server::ServerCommandLine::Parse({"--listen=0.0.0.0:9001", "--db=sqlite:a=b.db"});
  EXPECT_EQ(attached.error, "");
  EXPECT_EQ(attached.port, 9001);
  EXPECT_EQ(attached.db, "sqlite:a=b.db") << "only the first '=' ends the option's name";

  const auto defaults = Server::ServerCommandLine::Parse({});
  EXPECT_EQ(defaults.host, "127.0.0.1");
  EXPECT_EQ(defaults.port, 8282);
  EXPECT_EQ(defaults.db, "sqlite:zentavo-server.db");
  EXPECT_EQ(defaults.webRoot, "");

  for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{{"--listen", "9000"},
                                                                            {"--listen", "h:70000"},
                                                                            {"--listen", "h:1x"},
                                                                            {"--db"},
                                                                            {"--web-root"},
                                                                            {"--bogus"},
                                                                            {"--no-access-log=1"},
                                                                            {"--help=me"}}) {
    EXPECT_FALSE(Server::ServerCommandLine::Parse(bad).error.empty()) << bad[0];
  }
}

// The game's packaged configuration stands in for the server's on a start without a server: it holds
// the server's default settings, and its ranking period lies on the server's weekly grid.
TEST(ServerRulesTest, ThePackagedConfigurationHoldsTheServersDefaults) {
  namespace Protocol = Kestrune::Zentavo::Protocol;
  std::ifstream file(ZENTAVO_PACKAGED_CONFIG);
  ASSERT_TRUE(file) << ZENTAVO_PACKAGED_CONFIG;
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const auto packaged = Protocol::ConfigDocument::Read(Kestrune::Zentavo::JsonParser::Parse(text));
  ASSERT_TRUE(packaged.has_value());

  const Server::ServerConfig defaults;
  EXPECT_EQ(packaged->rankPeriod, defaults.rank.period);
  EXPECT_EQ((packaged->rankStartTime - defaults.rank.startTime) % defaults.rank.period, 0)
      << "the same weekday and hour start the ranking week";
  EXPECT_EQ(packaged->rankUserLevel, defaults.rank.userLevel);
  EXPECT_EQ(std::vector<int>(packaged->rankRewards.begin(), packaged->rankRewards.end()),
            defaults.rank.rewards);
  EXPECT_EQ(packaged->taskPeriod, defaults.tasks.period);
  EXPECT_EQ(packaged->taskUserLevel, defaults.tasks.userLevel);
  ASSERT_EQ(defaults.tasks.info.size(), packaged->tasks.size());
  for (std::size_t day = 0; day < packaged->tasks.size(); ++day) {
    EXPECT_EQ(packaged->tasks[day].target, defaults.tasks.info[day].target) << day;
    EXPECT_EQ(packaged->tasks[day].reward, defaults.tasks.info[day].reward) << day;
  }
}

}  // namespace
}  // namespace ServerTest
