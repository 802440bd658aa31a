/*
 * Checks which events the game sends, how they wait in the analytics file and how a collector
 * takes them from there. An event is first kept as one JSON line; with a collector set, the
 * waiting lines go out in a signed POST and leave the file only once the server accepts them.
 * Tests that need events to outlive a run share a data folder between runs. Lines, FileLines and
 * Events turn the file or a request body into short entries to compare.
 */
#include <gtest/gtest.h>

#include "shell/MainPage.h"
#include "shell/MainUI.h"

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "net/LocalGameServer.h"
#include "net/ServerEventCollector.h"
#include "net/StartUpSteps.h"
#include "platform/DataFolder.h"
#include "platform/DateTime.h"
#include "platform/Json.h"
#include "platform/core/FileAnalytics.h"
#include "platform/desktop/CurlHttpClient.h"
#include "platform/headless/HeadlessApp.h"
#include "protocol/ApiSignature.h"
#include "support/GameDriver.h"

namespace Kestrune::Zentavo {
namespace {

using namespace Platform;
using ServerTesting::LocalGameServer;
using ServerTesting::ScopedVariable;
using ServerTesting::SharedDataFolder;
using TestSupport::GameDriver;

// Empty text gives no lines, and a final line break adds no empty one: "a\nb\n" gives "a" and "b".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// The analytics file of the run, line by line.
std::vector<std::string> FileLines() {
  // A missing file counts as an empty one, so waiting for no lines is also met when the file is
  // gone.
  return Lines(DataFolder::Get().Read(DataFolder::Get().Path() + FileAnalytics::FileName).value_or(""));
}

// "id" or "id:label" of each line, checking that each is one JSON object with the fields of an event.
std::vector<std::string> Events(const std::vector<std::string>& lines, const std::string& installation) {
  std::vector<std::string> events;
  for (const std::string& line : lines) {
    // Parsing with exceptions off turns a broken line into a value that is not an object. The line
    // is then reported and skipped, as its fields cannot be read.
    const Json event = Json::parse(line, nullptr, false);
    EXPECT_TRUE(event.is_object()) << line;
    if (!event.is_object()) continue;
    EXPECT_TRUE(event["time"].is_number_integer()) << line;
    EXPECT_EQ(event["installation"], installation) << line;
    EXPECT_EQ(event["channel"], "GooglePlay") << line;
    std::string entry = event["event"].get<std::string>();
    if (event.contains("label")) entry.append(":").append(event["label"].get<std::string>());
    events.push_back(std::move(entry));
  }
  return events;
}

TEST(AnalyticsTest, ALevelStartOnTheFirstDaySendsRegisteredUserThenNewMaxLevelAndLaterOnlyTheSecond) {
  SharedDataFolder folder;
  constexpr int64_t kFirstDay = 1767268800;
  // Gives a function that sets the game's clock when it is called, for GameDriver to take as its
  // set-up.
  const auto at = [](int64_t when) {
    return [when] { dynamic_cast<VirtualClock&>(DeviceClock::Get()).SetNow(when); };
  };
  {
    GameDriver game{0, TEST_CATALOGUE, at(kFirstDay), folder.Path()};
    game.Ui().Tap("btnPlay");
    game.App().RunSeconds(1);
    EXPECT_EQ(Events(FileLines(), game.App().Device().deviceId),
              (std::vector<std::string>{"registered-user:level1", "New-Max-level:level1"}));
  }
  // Two days later on the same data folder. The two lines of the first run are still there, so a
  // total of three means this start sent one event and did not register the user again.
  GameDriver game{0, TEST_CATALOGUE, at(kFirstDay + 2 * 86400), folder.Path()};
  // A later day's start opens the daily reward over the page; the level starts as the play button does.
  Platform::UiEventContext play;
  Kestrune::Zentavo::MainUI::Instance()->page->Play();
  game.App().RunSeconds(1);
  const auto events = Events(FileLines(), game.App().Device().deviceId);
  ASSERT_EQ(events.size(), 3u) << "the lines of the first day stay until a collector takes them";
  EXPECT_EQ(events.back(), "New-Max-level:level1");
}

TEST(AnalyticsTest, TheLogSwitchGovernsTheServicesOwnLogLinesOnly) {
  HeadlessApp app;
  app.Analytics().SetLogEnabled(false);
  app.Analytics().Start("key", "GooglePlay");
  AnalyticsService::Get().Event("Playagain");
  // Checked before the switch goes on, so it covers the start and the first event together.
  EXPECT_FALSE(app.Logged("Analytics"));
  app.Analytics().SetLogEnabled(true);
  AnalyticsService::Get().Event("ClickReview");
  EXPECT_TRUE(app.Logged("Analytics event ClickReview"));
  EXPECT_EQ(FileLines().size(), 2u) << "events are kept whatever the switch says";
}

TEST(AnalyticsTest, WithoutACollectorTheFileKeepsTheNewestEventsOnly) {
  HeadlessApp app;
  std::string earlier;
  // Fills the file to its limit. The two events sent afterwards push out old0 and old1, which
  // leaves old2 in front and the number of lines unchanged.
  for (size_t i = 0; i < FileAnalytics::MaxWaitingEvents; ++i)
    earlier += "{\"event\":\"old" + std::to_string(i) + "\"}\n";
  ASSERT_TRUE(DataFolder::Get().Write(DataFolder::Get().Path() + FileAnalytics::FileName, earlier));
  app.Analytics().Start("key", "GooglePlay");
  AnalyticsService::Get().Event("Playagain");
  AnalyticsService::Get().Event("ClickReview");
  const std::vector<std::string> lines = FileLines();
  ASSERT_EQ(lines.size(), FileAnalytics::MaxWaitingEvents);
  EXPECT_EQ(lines.front(), "{\"event\":\"old2\"}") << "the two oldest made room";
  // Only the two new lines go through Events, since the handmade ones lack the fields it checks.
  EXPECT_EQ(Events({lines.end() - 2, lines.end()}, app.Device().deviceId),
            (std::vector<std::string>{"Playagain", "ClickReview"}));
  EXPECT_TRUE(app.Logged("1 oldest events dropped"));
}

constexpr const char* kServerKey = "analytics-test-key";

// A run with the real HTTP client whose analytics sends to the "events" endpoint of the game server at
// `serverUrl`, signed with kServerKey.
class CollectorRun {
 public:
  CollectorRun(const SharedDataFolder& folder, const std::string& serverUrl)
      : productionUrl("ZENTAVO_PRODUCTION_SERVER_URL", serverUrl),
        productionKey("ZENTAVO_PRODUCTION_SERVER_KEY", kServerKey),
        developmentUrl("ZENTAVO_DEVELOPMENT_SERVER_URL", serverUrl),
        developmentKey("ZENTAVO_DEVELOPMENT_SERVER_KEY", kServerKey),
        app(Options(folder)) {
    // The collector is set before Start because events left from an earlier run are sent without a
    // new event to prompt them.
    app.Analytics().SetCollector(std::make_unique<ServerEventCollector>());
    app.Analytics().SetLogEnabled(true);
    app.Analytics().Start("test-app-key", "GooglePlay");
  }
  // Runs frames, giving the collector real time to answer, until `done` holds (at most 5 s).
  bool RunUntil(const std::function<bool()>& done) {
    // A thousand rounds of 5 ms make the 5 seconds. Stepping moves only the game's time, while the
    // answer arrives in real time, hence the sleep.
    for (int i = 0; i < 1000 && !done(); ++i) {
      app.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked once more, so a condition met by the very last step still counts.
    return done();
  }
  // Members are built in this order and destroyed in reverse, so the four variables must stay
  // above `app`: they are then in place before the app starts and until it is gone. The production
  // and development pairs hold the same values, so it does not matter which one the run uses.
  ScopedVariable productionUrl;
  ScopedVariable productionKey;
  ScopedVariable developmentUrl;
  ScopedVariable developmentKey;
  HeadlessApp app;

 private:
  static HeadlessApp::Options Options(const SharedDataFolder& folder) {
    HeadlessApp::Options options;
    options.dataDir = folder.Path();
    options.http = std::make_unique<CurlHttpClient>();
    return options;
  }
};

TEST(AnalyticsTest, WithACollectorTheEventsArriveThereAndLeaveTheFile) {
  SharedDataFolder folder;
  LocalGameServer collector;
  collector.Answer("events", 200, "{}");
  CollectorRun run(folder, collector.BaseUrl());
  AnalyticsService::Get().Event("get_free_coins");
  AnalyticsService::Get().Event("New-Max-level", "level3");
  ASSERT_TRUE(run.RunUntil([] { return FileLines().empty(); }));
  std::vector<std::string> received;
  // The two events may come in one request or in two, so the lines of all bodies are joined before
  // comparing.
  for (const auto& request : collector.Requests()) {
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.Header("App-Key"), "test-app-key");
    const std::string& device = run.app.Device().deviceId;
    EXPECT_EQ(request.Header("Device-Token"), device);
    EXPECT_EQ(request.Header("Api-Signature"), ApiSignature(device, kServerKey, request.body))
        << "signed as the game's requests are";
    for (const std::string& line : Lines(request.body)) received.push_back(line);
  }
  EXPECT_EQ(Events(received, run.app.Device().deviceId),
            (std::vector<std::string>{"get_free_coins", "New-Max-level:level3"}));
}

// Three runs share one folder: the server answers 503, then the connection is refused, then the
// server accepts. The first two must leave both events in the file, and the third must deliver
// them in order without any new event.
TEST(AnalyticsTest, WithTheCollectorDownTheEventsAreKeptAndSentOnTheNextStart) {
  SharedDataFolder folder;
  LocalGameServer collector;
  {
    collector.Answer("events", 503, "");
    CollectorRun run(folder, collector.BaseUrl());
    AnalyticsService::Get().Event("Playagain");
    AnalyticsService::Get().Event("ClickReview");
    ASSERT_TRUE(run.RunUntil([&] { return run.app.Logged("Analytics batch not accepted"); }));
    // Some more time after the refusal, to show that the lines are not removed later either.
    run.app.RunSeconds(0.5);
    EXPECT_EQ(FileLines().size(), 2u);
  }
  {
    CollectorRun run(folder, ServerTesting::RefusedBaseUrl());
    ASSERT_TRUE(run.RunUntil([&] { return run.app.Logged("Analytics batch not accepted"); }));
    EXPECT_EQ(FileLines().size(), 2u) << "no server at all: still kept";
  }
  // Only the first run reached this server, with one or more attempts. Counting from here shows
  // that the last run needed a single request.
  const size_t refused = collector.Requests().size();
  collector.Answer("events", 200, "{}");
  CollectorRun run(folder, collector.BaseUrl());
  ASSERT_TRUE(run.RunUntil([] { return FileLines().empty(); }));
  const auto requests = collector.Requests();
  ASSERT_EQ(requests.size(), refused + 1) << "one batch on the next start";
  EXPECT_EQ(Events(Lines(requests.back().body), run.app.Device().deviceId),
            (std::vector<std::string>{"Playagain", "ClickReview"}));
}

}  // namespace
}  // namespace Kestrune::Zentavo
