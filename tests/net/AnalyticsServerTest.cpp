/*
 * Runs the headless game with a real HTTP client against a local server and follows analytics
 * events from the game's file into the server's database. The fixture places lines in the file,
 * steps the game until a condition holds, then compares what is left in the file with the rows
 * stored for the headless device. Both ends count: a line may leave the file once it is stored or
 * dropped as untakeable, and must stay there while the server refuses it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ServerClient.h"
#include "TempFolder.h"
#include "TestServer.h"
#include "net/LocalGameServer.h"
#include "platform/DataFolder.h"
#include "platform/Json.h"
#include "platform/core/FileAnalytics.h"
#include "platform/desktop/CurlHttpClient.h"
#include "support/GameDriver.h"

namespace AnalyticsServer {
namespace {

using namespace Platform;
using ServerTesting::ScopedVariable;
using TestSupport::GameDriver;

// The device of every headless run.
constexpr const char* kDevice = "headless-device-0001";

std::string AnalyticsFile() {
  return DataFolder::Get().Path() + FileAnalytics::FileName;
}

std::vector<std::string> FileLines() {
  std::vector<std::string> lines;
  std::istringstream text(DataFolder::Get().Read(AnalyticsFile()).value_or(""));
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  return lines;
}

// An event line of an earlier run, about 200 bytes long.
std::string EarlierLine(int i) {
  return Json{{"event", "old" + std::to_string(i)}, {"label", std::string(170, 'x')}}.dump();
}

// The headless game, with its analytics sent to zentavo-server on 127.0.0.1, starting on an
// installation whose analytics file holds `waiting` lines.
class AnalyticsAgainstServer : public ::testing::Test {
 protected:
  // Ends the previous run before building the next one on the same folder. The keys are set only
  // while the game is being built, since the two variables go when this function returns.
  // Production and development get the same key, as they get the same address below.
  GameDriver& Start(const std::string& key, const std::vector<std::string>& waiting) {
    game.reset();
    ScopedVariable productionKey{"ZENTAVO_PRODUCTION_SERVER_KEY", key};
    ScopedVariable developmentKey{"ZENTAVO_DEVELOPMENT_SERVER_KEY", key};
    HeadlessApp::Options options;
    options.dataDir = installation.Path();
    options.http = std::make_unique<CurlHttpClient>();
    game = std::make_unique<GameDriver>(0, std::move(options), std::chrono::milliseconds(8), [&] {
      // An empty list leaves the file as the previous run left it, so a second Start can continue
      // with the lines still waiting.
      if (waiting.empty()) return;
      std::string text;
      for (const std::string& line : waiting) text += line + '\n';
      DataFolder::Get().Write(AnalyticsFile(), text);
    });
    return *game;
  }
  bool Logged(const std::string& part) const { return game->App().Logged(part); }
  // The lines the server stored for the headless device, oldest first.
  std::vector<std::string> Stored() {
    std::vector<std::string> lines;
    for (const std::string& row : server.Database().StoredEvents()) {
      // A row begins with the device and a space; cutting both leaves the event line just as the
      // file held it, ready for a direct comparison.
      if (row.starts_with(std::string(kDevice) + " "))
        lines.push_back(row.substr(std::string(kDevice).size() + 1));
    }
    return lines;
  }

  // The order of the members matters: the addresses below need the server's port, and the game,
  // declared last, is destroyed first, while its server and folder still exist.
  ServerTest::TestServer server;
  ServerTest::TempFolder installation;
  ScopedVariable upload{"ZENTAVO_ANALYTICS_UPLOAD", "true"};
  ScopedVariable productionUrl{"ZENTAVO_PRODUCTION_SERVER_URL",
                               "http://127.0.0.1:" + std::to_string(server.Port()) + "/api/"};
  ScopedVariable developmentUrl{"ZENTAVO_DEVELOPMENT_SERVER_URL",
                                "http://127.0.0.1:" + std::to_string(server.Port()) + "/api/"};
  std::unique_ptr<GameDriver> game;
};

TEST_F(AnalyticsAgainstServer,
       WaitingEventsPastOneRequestsLimitsAreStoredInBatchesThatFitAndUntakeableOnesDropped) {
  // About 1 MB in 4998 lines, with the two below as many as the file keeps: past both the lines and
  // the body that one request may carry.
  std::vector<std::string> waiting;
  for (int i = 0; i < 4998; ++i) waiting.push_back(EarlierLine(i));
  std::vector<std::string> withUntakeable = waiting;
  // Longer than the other lines by far, but plain text. The next line ends in the first byte of a
  // two-byte UTF-8 character without its second, so it is not valid UTF-8.
  withUntakeable.insert(withUntakeable.begin() + 10, std::string(3000, 'a'));
  withUntakeable.insert(withUntakeable.begin() + 2500, "caf\xc3");
  Start(ServerTest::kKey, withUntakeable);
  ASSERT_TRUE(game->RunUntil([] { return FileLines().empty(); }, 1500))
      << FileLines().size() << " lines left";
  const std::vector<std::string> stored = Stored();
  EXPECT_EQ(stored.size(), waiting.size());
  EXPECT_TRUE(stored == waiting) << "every line once, in order";
  EXPECT_TRUE(Logged("events that the collector does not take were dropped"));
}

TEST_F(AnalyticsAgainstServer, AnEventRefusedByTheServerStaysInTheFileUntilABatchOfItIsAccepted) {
  Start("not-the-servers-key", {EarlierLine(1), EarlierLine(2)});
  game->App().Analytics().SetLogEnabled(true);
  AnalyticsService::Get().Event("ClickReview");
  ASSERT_TRUE(game->RunUntil([&] { return Logged("Analytics batch not accepted"); }, 600));
  // The condition never holds, so the game runs on to the limit and has the chance to lose lines
  // after the refusal.
  game->RunUntil([] { return false; }, 30);
  EXPECT_EQ(FileLines().size(), 3u) << "a wrongly signed batch is refused, and its lines kept";
  EXPECT_TRUE(Stored().empty());

  // The same folder with the right key: the two earlier lines and the ClickReview event are still
  // in the file, hence three stored rows below.
  Start(ServerTest::kKey, {});
  ASSERT_TRUE(game->RunUntil([] { return FileLines().empty(); }, 600));
  const std::vector<std::string> stored = Stored();
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[0], EarlierLine(1));
  EXPECT_EQ(Json::parse(stored[2])["event"], "ClickReview");
}

}  // namespace
}  // namespace AnalyticsServer
