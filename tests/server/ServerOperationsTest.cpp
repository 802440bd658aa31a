/*
 * Covers what someone running the server relies on: client addresses behind a proxy, several
 * signing keys, metrics, the access log and configuration from the environment. Tests of the
 * limiter, keys and metrics run a TestServer in this process with a changed configuration. The
 * last two start the server program itself, because its log and environment are what they look at.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>

#include <fstream>
#include <sstream>

#include "RawConnection.h"
#include "ServerClient.h"
#include "ServerProcess.h"
#include "TempFolder.h"
#include "TestDatabase.h"
#include "TestServer.h"
#include "protocol/ApiSignature.h"

namespace ServerTest {
namespace {

namespace Server = Kestrune::Zentavo::Server;
using namespace std::chrono_literals;

// A signed "getConfig" as the game sends it, through a proxy that says who the client is.
std::string ForwardedGet(const std::string& device, const std::string& forwardedFor,
                         const std::string& key = kKey) {
  // A GET has no body, so it is signed with none. The caller may pass another key or any forwarded
  // list.
  return "GET /api/getConfig HTTP/1.1\r\nHost: t\r\nDevice-Token: " + device +
         "\r\nBundle-Identifier: " + kBundle +
         "\r\nApi-Signature: " + Kestrune::Zentavo::ApiSignature(device, key, std::nullopt) +
         "\r\nX-Forwarded-For: " + forwardedFor + "\r\n\r\n";
}

// Sends one request on a connection of its own and gives its status, or 0 when no answer comes
// within 3 seconds. The source address decides whether the server sees a proxy or a plain client.
int Status(int port, const std::string& request, const char* from = "127.0.0.1") {
  RawConnection connection(port, from);
  connection.Send(request);
  const std::vector<int> statuses = connection.ReadStatuses(1, 3s);
  return statuses.empty() ? 0 : statuses[0];
}

TEST(ServerOperationsTest, OnlyATrustedProxyNamesTheClientForTheLimiter) {
  Server::ServerConfig config = TestConfig();
  // The tiny first number leaves two requests for each address during the test. Each request names
  // a new device, so a limit per device cannot explain a 429.
  config.addressRate = {0.001, 2};
  config.trustedProxies = {"127.0.0.0/30"};
  TestServer server(config);
  const int port = server.Port();
  EXPECT_EQ(Status(port, ForwardedGet("d1", "203.0.113.5")), 200);
  EXPECT_EQ(Status(port, ForwardedGet("d2", "198.51.100.1, 203.0.113.5")), 200) << "the right-most counts";
  EXPECT_EQ(Status(port, ForwardedGet("d3", "203.0.113.5")), 429) << "one client behind the proxy";
  EXPECT_EQ(Status(port, ForwardedGet("d4", "203.0.113.6, 127.0.0.2")), 200)
      << "a chain of trusted proxies is walked back to the client";

  // 127.0.0.9 is no trusted proxy: its forwarded address is anybody's guess, its own counts.
  EXPECT_EQ(Status(port, ForwardedGet("d5", "192.0.2.1"), "127.0.0.9"), 200);
  EXPECT_EQ(Status(port, ForwardedGet("d6", "192.0.2.2"), "127.0.0.9"), 200);
  // Three different forwarded addresses, yet the third request is refused: all were counted
  // against 127.0.0.9.
  EXPECT_EQ(Status(port, ForwardedGet("d7", "192.0.2.3"), "127.0.0.9"), 429);
}

TEST(ServerOperationsTest, EveryKeyOfTheListVerifies) {
  Server::ServerConfig config = TestConfig();
  config.key = "the-new-key-of-the-next-version";
  // ServerClient signs with kKey, so the plain Get below tests the additional list and
  // signedWith(config.key) the main key.
  config.keys = {kKey};
  TestServer server(config);
  ServerClient client(server.Port());
  EXPECT_EQ(client.Get("getConfig", "dev-1").status, 200) << "the old key still works";
  const auto signedWith = [&](const std::string& key) {
    return client.Send(
        "getConfig",
        {.device = "dev-1", .signature = Kestrune::Zentavo::ApiSignature("dev-1", key, std::nullopt)},
        std::nullopt);
  };
  EXPECT_EQ(signedWith(config.key).status, 200);
  EXPECT_EQ(signedWith("a-key-nobody-configured").status, 401);
}

TEST(ServerOperationsTest, MetricsCountRequestsByEndpointAndStatus) {
  TestServer server;
  ServerClient client(server.Port());
  client.Get("getConfig", "dev-1");
  client.Get("getConfig", "dev-1");
  // The forged signature is answered with 401 and must be counted in a series apart from the two
  // good requests.
  client.Send("getConfig", {.device = "dev-1", .signature = "forged"}, std::nullopt);
  client.Health();
  const int port = server.Port();
  EXPECT_EQ(Status(port, "GET /nowhere HTTP/1.1\r\nHost: t\r\n\r\n"), 404);

  std::string text;
  {
    httplib::Client http("127.0.0.1", port);
    const auto result = http.Get("/metrics");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    text = result->body;
  }
  // A histogram's "+Inf" bucket holds every observation, so it must equal the count of 2. The path
  // that does not exist is counted under the fixed label "unknown"; a label for each path would
  // let clients create series without limit.
  for (const char* series : {
           R"(zentavo_http_request_duration_seconds_count{endpoint="getConfig",status="200"} 2)",
           R"(zentavo_http_request_duration_seconds_count{endpoint="getConfig",status="401"} 1)",
           R"(zentavo_http_request_duration_seconds_count{endpoint="health",status="200"} 1)",
           R"(zentavo_http_request_duration_seconds_count{endpoint="unknown",status="404"} 1)",
           R"(zentavo_http_request_duration_seconds_bucket{endpoint="getConfig",status="200",le="+Inf"} 2)",
           "# TYPE zentavo_http_request_duration_seconds histogram",
           "zentavo_database_errors_total 0",
           "# TYPE zentavo_open_connections gauge",
       }) {
    EXPECT_NE(text.find(series), std::string::npos) << series << "\n" << text;
  }
  EXPECT_EQ(text.find("/nowhere"), std::string::npos) << "no label takes a client's path";
}

TEST(ServerOperationsTest, MetricsAreOnlyForTheirAddresses) {
  Server::ServerConfig config = TestConfig();
  config.metricsFrom = {"127.0.0.2"};
  TestServer server(config);
  // A refused address gets 404, the same status as for a path that does not exist.
  EXPECT_EQ(Status(server.Port(), "GET /metrics HTTP/1.1\r\nHost: t\r\n\r\n"), 404);
  EXPECT_EQ(Status(server.Port(), "GET /metrics HTTP/1.1\r\nHost: t\r\n\r\n", "127.0.0.2"), 200);
}

TEST(ServerOperationsProgramTest, TheAccessLogNamesTheForwardedClient) {
  TempFolder folder;
  TestDatabase database;
  const auto settings = folder.Path() / "server.json";
  std::ofstream(settings) << R"({"trustedProxies": ["127.0.0.1"]})";
  ServerProcess server({"--db", database.Url(), "--config", settings.string()});
  EXPECT_EQ(Status(server.Port(), ForwardedGet("dev-1", "203.0.113.77")), 200);
  // Once the program has ended it adds no more lines, so the log is read after the stop.
  EXPECT_EQ(server.Stop(SIGTERM), 0);
  std::istringstream lines(server.Log());
  bool found = false;
  for (std::string line; std::getline(lines, line);) {
    const auto entry = nlohmann::json::parse(line, nullptr, false);
    // The order matters: value() throws on anything but an object, and a line that is not JSON
    // parses to a discarded value.
    if (entry.is_object() && entry.value("msg", "") == "access" &&
        entry.value("path", "") == "/api/getConfig") {
      EXPECT_EQ(entry["client"], "203.0.113.77") << line;
      found = true;
    }
  }
  // Without this the test would pass when no access line was logged at all.
  EXPECT_TRUE(found) << server.Log();
}

TEST(ServerOperationsProgramTest, TheDatabaseMayComeFromTheEnvironment) {
  TestDatabase database;
  // The child takes over the environment when it starts. The variable is removed right afterwards,
  // so that programs started by later tests do not inherit this database.
  setenv("ZENTAVO_SERVER_DB", database.Url().c_str(), 1);
  ServerProcess server({});
  unsetenv("ZENTAVO_SERVER_DB");
  EXPECT_EQ(ServerClient(server.Port()).Post("events", "dev-1", "level_win 1").status, 200);
  EXPECT_EQ(database.StoredEvents(), std::vector<std::string>{"dev-1 level_win 1"});
}

}  // namespace
}  // namespace ServerTest
