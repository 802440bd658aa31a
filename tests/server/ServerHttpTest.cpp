/*
 * Exercises the server's HTTP layer below the level of a client library: deadlines, connection
 * caps, request framing, pipelining, binding and shutdown. Most tests start a TestServer in this
 * process and write exact bytes through RawConnection, then compare the list of statuses that come
 * back and whether the connection ends. Start-up failure and SIGTERM are also checked on the real
 * server program, where the exit status counts.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "RawConnection.h"
#include "ServerClient.h"
#include "ServerProcess.h"
#include "TempFolder.h"
#include "TestDatabase.h"
#include "TestServer.h"
#include "UploadBody.h"
#include "protocol/ApiSignature.h"

namespace ServerTest {
namespace {

namespace Server = Kestrune::Zentavo::Server;
using namespace std::chrono_literals;

// What the game waits for an answer before it gives up.
constexpr auto kGameTimeout = 3s;
// HTTP/1.1 without a Connection header, so the connection stays open after the answer and can be
// reused.
constexpr const char* kHealth = "GET /health HTTP/1.1\r\nHost: t\r\n\r\n";

// Gives only the head; the caller sends the body itself, at once, later or in chunks. Extra
// headers must each end with CR LF, because the last CR LF added here is the blank line that
// closes the head.
std::string SignedPost(const std::string& endpoint, const std::string& device, const std::string& body,
                       const std::string& extraHeaders = "") {
  return "POST /api/" + endpoint + " HTTP/1.1\r\nHost: t\r\nDevice-Token: " + device +
         "\r\nBundle-Identifier: " + kBundle +
         "\r\nApi-Signature: " + Kestrune::Zentavo::ApiSignature(device, kKey, std::string_view(body)) +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extraHeaders + "\r\n";
}

// Two threads are far fewer than the connections some tests hold open, so a server that tied a
// thread to each connection would stall.
Server::ServerConfig WithConnections(Server::ConnectionSettings connections) {
  Server::ServerConfig config = TestConfig();
  config.threads = 2;
  config.connections = connections;
  return config;
}

TEST(ServerHttpTest, SlowAndIdleConnectionsDoNotHoldBackAWellBehavedClient) {
  TestServer server(WithConnections({.perAddress = 0}));
  std::vector<std::unique_ptr<RawConnection>> held;
  for (int i = 0; i < 300; ++i) {
    auto connection = std::make_unique<RawConnection>(server.Port());
    // A third send nothing, a third a head that never ends, a third keep their connection after an answer.
    if (i % 3 == 1) connection->Send("GET /health HTTP/1.1\r\nHost: t\r\nX-Slow: ");
    if (i % 3 == 2) {
      connection->Send(kHealth);
      // Waiting for the answer makes sure that this connection really is idle after a request, not
      // still being served.
      ASSERT_EQ(connection->ReadStatuses(1, kGameTimeout), std::vector<int>{200}) << i;
    }
    held.push_back(std::move(connection));
  }
  for (int round = 0; round < 5; ++round) {
    // Indexes 1, 4, 7 and so on are the unfinished heads; one more byte each round keeps them
    // active while the fresh client is served.
    for (std::size_t i = 1; i < held.size(); i += 3) held[i]->Send("x");
    RawConnection fresh(server.Port());
    fresh.Send(kHealth);
    EXPECT_EQ(fresh.ReadStatuses(1, kGameTimeout), std::vector<int>{200}) << round;
    const std::string body = UploadBody({.stars = {3}, .coin = round});
    // Goes over the connection that has just been answered, so reuse is covered as well.
    fresh.Send(SignedPost("uploadData", "dev-1", body) + body);
    EXPECT_EQ(fresh.ReadStatuses(1, kGameTimeout), std::vector<int>{200}) << round;
  }
}

TEST(ServerHttpTest, CutsOffSlowAndIdleConnectionsAtTheirDeadlines) {
  TestServer server(WithConnections({.requestSeconds = 1, .idleSeconds = 1}));
  RawConnection idle(server.Port());
  RawConnection trickle(server.Port());
  // The head lacks its closing blank line and has 139 bytes; at 100 ms each it would take about 14
  // seconds to send, far beyond the deadline of one second.
  const std::string request = "GET /health HTTP/1.1\r\nHost: t\r\nX-Long: " + std::string(100, 'a');
  // One byte each 100 ms keeps every single receive short; only a deadline for the whole head ends it.
  bool cutOff = false;
  for (char c : request) {
    // ClosedWithin serves as the pause between bytes too. The cut may show up either there or as a
    // failed send.
    if (!trickle.Send(std::string(1, c)) || trickle.ClosedWithin(100ms)) {
      cutOff = true;
      break;
    }
  }
  EXPECT_TRUE(cutOff) << "a head sent byte by byte must not keep its connection for ever";
  EXPECT_TRUE(idle.ClosedWithin(5s));

  RawConnection keptAlive(server.Port());
  keptAlive.Send(kHealth);
  EXPECT_EQ(keptAlive.ReadStatuses(1, kGameTimeout), std::vector<int>{200});
  EXPECT_TRUE(keptAlive.ClosedWithin(5s)) << "an idle kept-alive connection ends too";
}

TEST(ServerHttpTest, RefusesRequestsWhoseFramingIsAmbiguousOrMalformed) {
  struct Case {
    const char* what;
    std::string request;
    int status;
  };
  const std::string post = "POST /api/events HTTP/1.1\r\nHost: t\r\n";
  // Conflicting framing is tried with the two headers in both orders. The body that is too large
  // is only announced: far fewer than 300000 bytes follow, so the refusal has to come from the
  // header.
  const Case cases[] = {
      {"two lengths", post + "Content-Length: 2\r\nContent-Length: 3\r\n\r\nabc", 400},
      {"a list of lengths", post + "Content-Length: 2, 3\r\n\r\nabc", 400},
      {"a negative length", post + "Content-Length: -1\r\n\r\n", 400},
      {"length and chunked", post + "Content-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 400},
      {"chunked and length", post + "Transfer-Encoding: chunked\r\nContent-Length: 3\r\n\r\n0\r\n\r\n", 400},
      {"another coding", post + "Transfer-Encoding: gzip\r\n\r\nabc", 400},
      {"no version", "GET /health\r\n\r\n", 400},
      {"a space in the name", "GET /health HTTP/1.1\r\nHost : t\r\n\r\n", 400},
      {"a broken escape", "GET /he%zzlth HTTP/1.1\r\nHost: t\r\n\r\n", 400},
      {"a head too large", "GET /health HTTP/1.1\r\nX-Big: " + std::string(64 * 1024, 'a') + "\r\n\r\n", 431},
      {"a body too large", post + "Content-Length: 300000\r\n\r\n", 413},
  };
  TestServer server;
  for (const Case& c : cases) {
    RawConnection connection(server.Port());
    // The health request behind the bad one is the probe: were the leftover bytes read as a
    // request, a second status would appear. Asking for two and getting one proves that they were
    // not.
    connection.Send(c.request + kHealth);
    EXPECT_EQ(connection.ReadStatuses(2, kGameTimeout), std::vector<int>{c.status}) << c.what;
    EXPECT_TRUE(connection.ClosedWithin(kGameTimeout)) << c.what << ": nothing after it is read";
  }
}

TEST(ServerHttpTest, AnswersPipelinedRequestsInTheirOrder) {
  TestServer server;
  RawConnection connection(server.Port());
  const std::string body = UploadBody({.stars = {3}});
  // All five requests leave in one write. Their expected statuses differ, so a swapped answer
  // shows in the list; the 400 is for a getConfig without device or signature headers.
  connection.Send(std::string(kHealth) + "GET /api/none HTTP/1.1\r\nHost: t\r\n\r\n" +
                  SignedPost("uploadData", "dev-1", body) + body +
                  "GET /api/getConfig HTTP/1.1\r\nHost: t\r\n\r\n" + kHealth);
  EXPECT_EQ(connection.ReadStatuses(5, kGameTimeout), (std::vector<int>{200, 404, 200, 400, 200}));
}

TEST(ServerHttpTest, ChunkedBodiesAndExpectContinueReachTheService) {
  TestServer server;
  const std::string body = UploadBody({.stars = {3}, .coin = 7});
  RawConnection waiting(server.Port());
  // Only the head goes out. The body is held back until the interim 100 arrives, which
  // ReadStatuses counts as an answer of its own.
  waiting.Send(SignedPost("uploadData", "dev-1", body, "Expect: 100-continue\r\n"));
  EXPECT_EQ(waiting.ReadStatuses(1, kGameTimeout), std::vector<int>{100}) << "curl waits for this";
  waiting.Send(body);
  EXPECT_EQ(waiting.ReadStatuses(1, kGameTimeout), std::vector<int>{200});

  std::string chunked = SignedPost("uploadData", "dev-2", body);
  // Swaps the length header for chunked coding in the finished head. The signature stays valid
  // because it covers device, key and body, not the framing.
  chunked.replace(chunked.find("Content-Length: "),
                  chunked.find("\r\n", chunked.find("Content-Length: ")) - chunked.find("Content-Length: "),
                  "Transfer-Encoding: chunked");
  char size[16];
  // A chunk starts with its size in hexadecimal: a body of 26 bytes would give "1a". The chunk of
  // size 0 sent after it ends the body.
  std::snprintf(size, sizeof size, "%zx\r\n", body.size());
  RawConnection connection(server.Port());
  connection.Send(chunked + size + body + "\r\n0\r\n\r\n");
  EXPECT_EQ(connection.ReadStatuses(1, kGameTimeout), std::vector<int>{200});
  // Reading the coins back shows that the chunked body arrived decoded and whole, not merely that
  // it was answered.
  EXPECT_EQ(ServerClient(server.Port()).Post("uploadData", "dev-2", " ").Data()["coin"], 7);
}

TEST(ServerHttpTest, CapsTheConnectionsOfOneAddress) {
  TestServer server(WithConnections({.perAddress = 4}));
  std::vector<std::unique_ptr<RawConnection>> four;
  // These four send nothing; being open is enough to take a slot.
  for (int i = 0; i < 4; ++i) four.push_back(std::make_unique<RawConnection>(server.Port()));
  RawConnection fifth(server.Port());
  EXPECT_TRUE(fifth.ClosedWithin(kGameTimeout));
  RawConnection elsewhere(server.Port(), "127.0.0.2");
  elsewhere.Send(kHealth);
  EXPECT_EQ(elsewhere.ReadStatuses(1, kGameTimeout), std::vector<int>{200}) << "another address has its own";
  four.pop_back();
  // The server sees the close a moment later; a slot comes free then.
  std::vector<int> statuses;
  // Each refused attempt closes its own connection at the end of the pass, so the retries do not
  // fill the slot they wait for.
  for (int attempt = 0; attempt < 50 && statuses.empty(); ++attempt) {
    std::this_thread::sleep_for(20ms);
    RawConnection again(server.Port());
    again.Send(kHealth);
    statuses = again.ReadStatuses(1, 1s);
  }
  EXPECT_EQ(statuses, std::vector<int>{200});
}

TEST(ServerHttpTest, APortInUseIsAnErrorAtStart) {
  TestServer first;
  // The second server has its own database, so the port is the only thing the two can collide on.
  TestDatabase database;
  auto store = Server::GameStore::Open(database.Url());
  Server::ServerClock clock;
  const Server::ServerConfig config = TestConfig();
  Server::GameServer second(config, *store, clock, false);
  EXPECT_THROW(second.Bind("127.0.0.1", first.Port()), std::runtime_error);

  const ProgramRun run =
      RunServerProgram({"--listen", "127.0.0.1:" + std::to_string(first.Port()), "--db", database.Url()});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(ServerClient(first.Port()).Health().status, 200) << "the first server keeps its port";
}

// SIGTERM closes idle connections at once and gives a request in progress the drain time, no more.
TEST(ServerHttpProgramTest, SigtermEndsWithinTheDrainDeadline) {
  struct Case {
    const char* what;
    bool slowClient;
    int drainSeconds;
  };
  // The first case allows 60 seconds of draining, so ending in under 10 shows that idle
  // connections are not waited for. The second keeps a request unfinished, so only the drain
  // deadline of 1 second can end it.
  for (const Case c :
       {Case{"idle connections only", false, 60}, Case{"a client that keeps sending", true, 1}}) {
    TempFolder folder;
    TestDatabase database;
    const auto settings = folder.Path() / "server.json";
    // The two 120 second limits keep the ordinary deadlines from closing the connections first.
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // server starts.
    std::ofstream(settings)
        << R"({"connections": {"requestSeconds": 120, "idleSeconds": 120, "drainSeconds": )" << c.drainSeconds
        << "}}";
    ServerProcess server({"--db", database.Url(), "--config", settings.string()});
    RawConnection idle(server.Port());
    idle.Send(kHealth);
    ASSERT_EQ(idle.ReadStatuses(1, kGameTimeout), std::vector<int>{200}) << c.what;
    RawConnection slow(server.Port());
    std::atomic<bool> sending{c.slowClient};
    std::thread trickle;
    if (c.slowClient) {
      // At one byte each 50 ms this body would take 5000 seconds, so it cannot complete during the
      // test.
      slow.Send("POST /api/events HTTP/1.1\r\nHost: t\r\nContent-Length: 100000\r\n\r\n");
      trickle = std::thread([&] {
        while (sending && slow.Send("x")) std::this_thread::sleep_for(50ms);
      });
    }
    // Gives the server time to read the unfinished request, so that it is in progress when the
    // signal comes.
    std::this_thread::sleep_for(200ms);
    const auto signalled = std::chrono::steady_clock::now();
    // EXPECT and not ASSERT: returning here with the thread still joinable would terminate the
    // whole test program.
    EXPECT_EQ(server.Stop(SIGTERM), 0) << c.what;
    const auto took = std::chrono::steady_clock::now() - signalled;
    sending = false;
    if (trickle.joinable()) trickle.join();
    // Bounds far above the deadline, so that a loaded machine passes; without a deadline it never ends.
    EXPECT_LT(took, 10s) << c.what;
    EXPECT_TRUE(idle.ClosedWithin(1s)) << c.what;
  }
}

}  // namespace
}  // namespace ServerTest
