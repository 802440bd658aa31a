/*
 * Checks how the events endpoint limits, validates, stores and expires the lines that devices
 * send. Each test starts its own server with small limits, posts lines through ServerClient and
 * compares statuses or the rows in the database. Time moves only by setting the server's clock, so
 * days pass without waiting.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "GameServer.h"
#include "GameStore.h"
#include "ServerClient.h"
#include "TestServer.h"

namespace ServerTest {
namespace {

namespace Server = Kestrune::Zentavo::Server;

// Limits small enough to cross with a handful of short lines. Tests that need another limit change
// a copy of this.
Server::ServerConfig EventConfig() {
  Server::ServerConfig config = TestConfig();
  config.events.linesPerRequest = 5;
  config.events.lineBytes = 40;
  config.events.linesPerDeviceDay = 8;
  config.events.addressLines = {};
  config.events.retentionDays = 0;
  return config;
}

std::string Lines(int count) {
  std::string body;
  for (int i = 0; i < count; ++i) body += "level_win " + std::to_string(i) + "\n";
  return body;
}

TEST(ServerEventsTest, RefusesRequestsOverTheLimitsOrWithLinesThatAreNotText) {
  TestServer server(EventConfig());
  ServerClient client(server.Port());
  struct Case {
    const char* what;
    std::string body;
    int status;
  };
  // Each case breaks one rule by as little as possible: six lines where five are allowed, 41 bytes
  // where 40 are. The NUL case passes its length, 9, because a plain literal would end at the NUL
  // and arrive as a valid "level".
  const Case cases[] = {
      {"too many lines", Lines(6), 413},
      {"a line too long", std::string(41, 'a'), 400},
      {"a control character", "level\x01win", 400},
      {"a NUL", std::string("level\0win", 9), 400},
      {"broken UTF-8", "caf\xc3", 400},
      {"an overlong form", "\xc0\xaf", 400},
      {"a surrogate", "\xed\xa0\x80", 400},
  };
  for (const Case& c : cases) EXPECT_EQ(client.Post("events", "dev-1", c.body).status, c.status) << c.what;
  EXPECT_TRUE(server.Database().StoredEvents().empty()) << "a refused request stores none of its lines";

  const Answer fits =
      client.Post("events", "dev-1", Lines(5) + "caf\xc3\xa9\ttab\r\n" + std::string(40, 'b'));
  EXPECT_EQ(fits.status, 413) << "seven lines";
  // The same two special lines without the five before them, which shows that their number was
  // refused and not their content.
  EXPECT_EQ(client.Post("events", "dev-1", "caf\xc3\xa9\ttab\r\n" + std::string(40, 'b')).Data()["stored"], 2)
      << "UTF-8, a tab and a line of the largest length are fine";
}

TEST(ServerEventsTest, ADeviceHasItsLinesOfTheDay) {
  TestServer server(EventConfig());
  ServerClient client(server.Port());
  EXPECT_EQ(client.Post("events", "dev-1", Lines(5)).status, 200);
  // A refused request uses up nothing: 5 + 4 = 9 is over 8, yet the 3 lines that follow still fit,
  // since 5 + 3 = 8.
  EXPECT_EQ(client.Post("events", "dev-1", Lines(4)).status, 429) << "nine lines in a day of eight";
  EXPECT_EQ(client.Post("events", "dev-1", Lines(3)).status, 200) << "eight exactly";
  EXPECT_EQ(client.Post("events", "dev-2", Lines(5)).status, 200) << "another device has its own";
  server.Clock().Set(server.Clock().Now() + 24 * 3600);
  EXPECT_EQ(client.Post("events", "dev-1", Lines(5)).status, 200) << "a new day";
}

TEST(ServerEventsTest, AnAddressPaysPerLineWhateverDevicesItNames) {
  Server::ServerConfig config = EventConfig();
  config.events.linesPerDeviceDay = 0;
  // The tiny first number leaves practically 12 lines for the whole test. Two posts of 5 take 10,
  // so a third finds only 2 left although its device is new.
  config.events.addressLines = {0.001, 12};
  TestServer server(config);
  ServerClient client(server.Port());
  EXPECT_EQ(client.Post("events", "new-1", Lines(5)).status, 200);
  EXPECT_EQ(client.Post("events", "new-2", Lines(5)).status, 200);
  EXPECT_EQ(client.Post("events", "new-3", Lines(5)).status, 429) << "fifteen lines from one address";
  EXPECT_EQ(client.Post("uploadData", "new-3", " ").status, 200) << "only events pay per line";
  EXPECT_EQ(server.Database().StoredEvents().size(), 10u);
}

TEST(ServerEventsTest, RowsOlderThanTheRetentionAreDeleted) {
  TestServer server(EventConfig());
  ServerClient client(server.Port());
  ASSERT_EQ(client.Post("events", "old", Lines(3)).status, 200);
  server.Clock().Set(server.Clock().Now() + 3 * 24 * 3600);
  ASSERT_EQ(client.Post("events", "new", Lines(2)).status, 200);

  // A second process on the same database, keeping two days, deletes as it starts.
  Server::ServerConfig keeping = EventConfig();
  keeping.events.retentionDays = 2;
  auto store = Server::GameStore::Open(server.Database().Url());
  Server::ServerClock clock;
  clock.Set(server.Clock().Now());
  // The server is never bound to a port: constructing it is enough to begin the deletion. It is
  // declared after the store and the clock it is given, so it is destroyed before them.
  auto second = std::make_unique<Server::GameServer>(keeping, *store, clock, false);
  std::vector<std::string> left;
  // The deletion is not finished when the constructor returns, so the rows are polled for up to 5
  // seconds (500 times 10 ms).
  for (int wait = 0; wait < 500; ++wait) {
    left = server.Database().StoredEvents();
    if (left.size() == 2) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(left, (std::vector<std::string>{"new level_win 0", "new level_win 1"}));
}

}  // namespace
}  // namespace ServerTest
