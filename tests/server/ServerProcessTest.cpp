/*
 * Runs the real server program as a child process and checks what shows from outside: exit status,
 * output, log and HTTP answers. The program tests run it to its end and read the result. The
 * fixture tests give it a database and a settings file, talk to it through ServerClient, and two
 * of them stop it with a signal and start another process on the same database. What that second
 * process knows of a player must come from the database, which is how the tests see what was
 * stored. An upload whose body is a single blank reads the stored copy back.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "ServerClient.h"
#include "ServerProcess.h"
#include "TestDatabase.h"
#include "UploadBody.h"

namespace ServerTest {
namespace {

// Whether `log` holds the access line of a request: one JSON object with its time, level, request id,
// method, path, status, duration and client.
bool HasAccessLine(const std::string& log, const char* method, const char* path, int status) {
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    // The last argument turns exceptions off: a line that is not JSON gives a discarded value,
    // which is no object, and is skipped.
    const auto entry = nlohmann::json::parse(line, nullptr, false);
    if (!entry.is_object() || entry.value("msg", "") != "access") continue;
    for (const char* member : {"time", "level", "request", "ms", "client"}) {
      // An access line that lacks one of these members ends the search at once, even if a later
      // line would match.
      if (!entry.contains(member)) return false;
    }
    if (entry["method"] == method && entry["path"] == path && entry["status"] == status) return true;
  }
  return false;
}

// Members are built in the order they stand and destroyed in reverse, so folder must come before
// settings, whose initializer asks it for the path. The servers are locals of the test bodies and
// therefore end before the database and the folder do.
class ServerProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // test body starts a server with it.
    std::ofstream(settings) << R"({"limits": {"devicePerSecond": 0, "addressPerSecond": 0}})";
  }
  std::vector<std::string> Arguments() const {
    return {"--db", database.Url(), "--config", settings.string()};
  }

  TempFolder folder;
  TestDatabase database;
  std::filesystem::path settings = folder.Path() / "server.json";
};

TEST(ServerProgramTest, HelpExplainsTheOptions) {
  const ProgramRun run = RunServerProgram({"--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* option : {"--listen", "--db", "--config", "--web-root", "ZENTAVO_SERVER_KEY", "/health"}) {
    EXPECT_NE(run.output.find(option), std::string::npos) << option;
  }
  // The two failures differ in status: 2 for a command line the program does not understand, 1 for
  // well-formed options with a database it cannot use.
  EXPECT_EQ(RunServerProgram({"--bogus"}).status, 2);
  EXPECT_EQ(RunServerProgram({"--db", "postgresql://127.0.0.1/none"}).status, 1);
}

TEST(ServerProgramTest, VersionGoesToTheStandardOutput) {
  const ProgramRun run = RunServerProgram({"--version"});
  EXPECT_EQ(run.status, 0);
  // The whole output is compared, so nothing else may reach the standard output.
  EXPECT_EQ(run.output, "zentavo-server " ZENTAVO_VERSION "\n");
  const ProgramRun wrong = RunServerProgram({"--listen=nowhere"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.output, "") << "an error goes to the error output, without the help";
}

TEST_F(ServerProcessTest, ServesLogsEachRequestAndStopsOnSigterm) {
  ServerProcess server(Arguments());
  ServerClient client(server.Port());
  EXPECT_EQ(client.Health().status, 200);
  const std::string body = UploadBody({.stars = {3, 1}, .coin = 31, .name = "Secret7"});
  ASSERT_EQ(client.Post("uploadData", "dev-1", body).Code(), 200);
  EXPECT_EQ(client.Send("uploadData", {.device = "dev-1", .signature = "forged"}, body).status, 401);

  // Status 0 means that the program caught the signal and ended by itself; killed by SIGTERM it
  // would give 128 + 15 = 143. The log is read after the stop because its closing message is
  // expected there too.
  EXPECT_EQ(server.Stop(SIGTERM), 0);
  const std::string log = server.Log();
  EXPECT_TRUE(HasAccessLine(log, "POST", "/api/uploadData", 200)) << log;
  EXPECT_TRUE(HasAccessLine(log, "POST", "/api/uploadData", 401)) << log;
  EXPECT_TRUE(HasAccessLine(log, "GET", "/health", 200)) << log;
  EXPECT_NE(log.find("zentavo-server stopped"), std::string::npos) << log;
  EXPECT_EQ(log.find(kKey), std::string::npos) << "the key is never logged";
  EXPECT_EQ(log.find("Secret7"), std::string::npos) << "nor any body";

  ServerProcess restarted(Arguments());
  ServerClient again(restarted.Port());
  EXPECT_EQ(again.Post("uploadData", "dev-1", " ").Data()["coin"], 31) << "the player survives a restart";
}

// Every upload that was answered 200 must be in the database after the server is killed mid-load.
TEST_F(ServerProcessTest, AnsweredUploadsSurviveAKill) {
  constexpr int kDevices = 4;
  // Sized once, since atomics can be neither copied nor moved.
  std::vector<std::atomic<int>> acked(kDevices);
  std::atomic<int> total{0};
  {
    ServerProcess server(Arguments());
    std::vector<std::thread> uploaders;
    for (int d = 0; d < kDevices; ++d) {
      uploaders.emplace_back([&, d] {
        ServerClient client(server.Port());
        // After the first answer the device uploads with its id, as the game does, so that its coins count.
        int id = 0;
        // The loop has no end of its own: the kill breaks a request, which then brings no 200.
        // Coins rise by one with each upload, so the stored number tells which upload was the last
        // to be kept.
        for (int coin = 1;; ++coin) {
          const Answer answer = client.Post("uploadData", "dev-" + std::to_string(d),
                                            UploadBody({.stars = {1}, .coin = coin, .uuid = id}));
          if (answer.Code() != 200) return;
          id = answer.Data()["uuid"];
          // Noted after the answer has arrived, so it is a lower bound for what the database must
          // hold.
          acked[d] = coin;
          ++total;
        }
      });
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The deadline keeps a slow or failing server from hanging the test; the check for 400 after
    // the block then reports it.
    while (total < 400 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(server.Stop(SIGKILL), 128 + SIGKILL);
    // The threads use the server and the counters by reference, so they must end before the block
    // does; afterwards the counts are final.
    for (std::thread& uploader : uploaders) uploader.join();
  }
  ASSERT_GE(total, 400);

  ServerProcess restarted(Arguments());
  ServerClient client(restarted.Port());
  for (int d = 0; d < kDevices; ++d) {
    const int coin = client.Post("uploadData", "dev-" + std::to_string(d), " ").Data()["coin"];
    // The upload in flight at the kill may or may not have committed; none before it may be missing.
    EXPECT_GE(coin, acked[d].load()) << d;
    // A device sends its next upload only after reading the last answer, so at most one is open:
    // with 120 answered, 120 or 121 may be stored, but 122 was never sent.
    EXPECT_LE(coin, acked[d].load() + 1) << d;
  }

  EXPECT_TRUE(database.IsIntact());
}

// Several processes behind a load balancer share one database; the ranking is the database's, so every
// process shows the same table whatever process took which upload.
TEST_F(ServerProcessTest, TwoProcessesOnOneDatabaseKeepOneRanking) {
  ServerProcess first(Arguments());
  ServerProcess second(Arguments());
  const int ports[] = {first.Port(), second.Port()};
  constexpr int kDevices = 8;
  constexpr int kWins = 12;
  std::vector<int> expected(kDevices);
  std::vector<std::thread> players;
  for (int d = 0; d < kDevices; ++d) {
    players.emplace_back([&, d] {
      ServerClient clients[] = {ServerClient(ports[0]), ServerClient(ports[1])};
      const std::string device = "dev-" + std::to_string(d);
      // Beyond the default entry level, so that every win counts.
      std::string name = "p";
      name += std::to_string(d);
      Progress progress{.stars = std::vector<int>(12, 3), .name = name};
      progress.stars.push_back(0);
      // The first copy is the baseline: its 36 stars do not count for the ranking, only the wins
      // that follow.
      EXPECT_EQ(clients[d % 2].Post("uploadData", device, UploadBody(progress)).Code(), 200);
      for (int win = 0; win < kWins; ++win) {
        // Gives 1 to 3 stars: for d = 2 and win = 0 it is 1 + 14 % 3 = 3. Twelve wins in a row
        // meet each value four times, so each player gains 4 * (1 + 2 + 3) = 24 and the tied
        // places must still agree between the processes.
        const int stars = 1 + (d * 7 + win) % 3;
        progress.stars.back() = stars;
        progress.stars.push_back(0);
        progress.starReward += stars;
        // Successive wins of one player go to alternating processes, so each must build on what
        // the other has stored.
        EXPECT_EQ(clients[(d + win) % 2].Post("uploadData", device, UploadBody(progress)).Code(), 200);
      }
      // Each thread writes its own element, which needs no lock; the elements are read after the
      // joins.
      expected[d] = progress.starReward;
    });
  }
  for (std::thread& player : players) player.join();

  ServerClient a(ports[0]);
  ServerClient b(ports[1]);
  const auto table = a.Post("getRankData", "dev-0", R"({"is_get_rank":0})").Data()["rank_list"];
  EXPECT_EQ(b.Post("getRankData", "dev-0", R"({"is_get_rank":0})").Data()["rank_list"], table);
  ASSERT_EQ(table.size(), static_cast<std::size_t>(kDevices));
  for (std::size_t place = 0; place < table.size(); ++place) {
    // The name carries the device number: "p3" gives 3.
    const int d = std::stoi(table[place]["name"].get<std::string>().substr(1));
    EXPECT_EQ(table[place]["star_num"], std::to_string(expected[d])) << d;
    if (place > 0) {
      EXPECT_GE(std::stoi(table[place - 1]["star_num"].get<std::string>()), expected[d]);
    }
    EXPECT_EQ(b.Get("getSelfRankVal", "dev-" + std::to_string(d)).Data()["self_rank"], place + 1) << d;
  }
}

}  // namespace
}  // namespace ServerTest
