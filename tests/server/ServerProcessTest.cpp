#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "ServerClient.h"
#include "ServerProcess.h"
#include "TestServer.h"
#include "UploadBody.h"

namespace ServerTest {
namespace {

class ServerProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(settings) << R"({"limits": {"devicePerSecond": 0, "addressPerSecond": 0}})";
  }
  std::vector<std::string> Arguments() const {
    return {"--db", "sqlite:" + database.string(), "--config", settings.string()};
  }

  TempFolder folder;
  std::filesystem::path database = folder.Path() / "server.db";
  std::filesystem::path settings = folder.Path() / "server.json";
};

TEST(ServerProgramTest, HelpExplainsTheOptions) {
  const ProgramRun run = RunServerProgram({"--help"});
  EXPECT_EQ(run.status, 0);
  for (const char* option : {"--listen", "--db", "--config", "ZENTAVO_SERVER_KEY", "/health"}) {
    EXPECT_NE(run.output.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(RunServerProgram({"--bogus"}).status, 2);
  EXPECT_EQ(RunServerProgram({"--db", "postgresql://127.0.0.1/none"}).status, 1);
}

TEST_F(ServerProcessTest, ServesLogsEachRequestAndStopsOnSigterm) {
  ServerProcess server(Arguments());
  ServerClient client(server.Port());
  EXPECT_EQ(client.Health().status, 200);
  const std::string body = UploadBody({.stars = {3, 1}, .coin = 31, .name = "Secret7"});
  ASSERT_EQ(client.Post("uploadData", "dev-1", body).Code(), 200);
  EXPECT_EQ(client.Send("uploadData", {.device = "dev-1", .signature = "forged"}, body).status, 401);

  EXPECT_EQ(server.Stop(SIGTERM), 0);
  const std::string log = server.Log();
  EXPECT_NE(log.find(R"(access method=POST path="/api/uploadData" status=200 ms=)"), std::string::npos)
      << log;
  EXPECT_NE(log.find(R"(access method=POST path="/api/uploadData" status=401 ms=)"), std::string::npos)
      << log;
  EXPECT_NE(log.find(R"(access method=GET path="/health" status=200)"), std::string::npos) << log;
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
  std::vector<std::atomic<int>> acked(kDevices);
  std::atomic<int> total{0};
  {
    ServerProcess server(Arguments());
    std::vector<std::thread> uploaders;
    for (int d = 0; d < kDevices; ++d) {
      uploaders.emplace_back([&, d] {
        ServerClient client(server.Port());
        for (int coin = 1;; ++coin) {
          const Answer answer =
              client.Post("uploadData", "dev-" + std::to_string(d), UploadBody({.stars = {1}, .coin = coin}));
          if (answer.Code() != 200) return;
          acked[d] = coin;
          ++total;
        }
      });
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (total < 400 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(server.Stop(SIGKILL), 128 + SIGKILL);
    for (std::thread& uploader : uploaders) uploader.join();
  }
  ASSERT_GE(total, 400);

  ServerProcess restarted(Arguments());
  ServerClient client(restarted.Port());
  for (int d = 0; d < kDevices; ++d) {
    const int coin = client.Post("uploadData", "dev-" + std::to_string(d), " ").Data()["coin"];
    // The upload in flight at the kill may or may not have committed; none before it may be missing.
    EXPECT_GE(coin, acked[d].load()) << d;
    EXPECT_LE(coin, acked[d].load() + 1) << d;
  }

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* check = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
  ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
  sqlite3_finalize(check);
  sqlite3_close(db);
}

}  // namespace
}  // namespace ServerTest
