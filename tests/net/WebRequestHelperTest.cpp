/*
 * Drives the helper's request sequences through a headless app against a local server, then checks
 * three things: what the server received, what landed in the caller's string and what was logged.
 * A request writes its answer through a string reference, so that string has to outlive the
 * sequence. Canned answers are registered before the request that needs them is run. The fixture
 * gives a test one server and one run. Tests that need another address, a dead port or different
 * settings build their own, and the last one reads the raw bytes off a socket.
 */
#include "net/WebRequestHelper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <regex>

#include "net/LocalGameServer.h"
#include "platform/Time.h"
#include "protocol/Endpoints.h"

namespace {

using namespace Platform;
using namespace ServerTesting;
using Kestrune::Zentavo::WebRequestHelper;
namespace Protocol = Kestrune::Zentavo::Protocol;

constexpr const char* kDevice = "headless-device-0001";

// How many log lines contain `text`.
int CountLines(const HeadlessApp& app, const std::string& text) {
  // The comparison adds 0 or 1 per line, so a line that holds the text twice still counts once.
  int count = 0;
  for (const std::string& line : app.LogLines()) count += line.find(text) != std::string::npos;
  return count;
}

class WebRequestHelperTest : public ::testing::Test {
 protected:
  // Must stay above `run`: members are initialised in declaration order, and `run` asks this
  // server for its address. Destruction goes the other way, so the run ends before its server
  // does.
  LocalGameServer server;
  ServerRun run{server.BaseUrl()};
};

TEST_F(WebRequestHelperTest, EachRequestGoesToItsEndpointAndHandsItsAnswerToItsCaller) {
  struct Case {
    // Takes the caller's string by reference, so a row can be stored here and started later with a
    // result string made in the loop.
    std::function<Sequence(std::string&)> request;
    const char* endpoint;
    // No value stands for a GET. A single space is still a body, so that row is a POST.
    std::optional<std::string> body;
    const char* answerLog;
  };
  const Case cases[] = {
      {[](std::string& a) { return WebRequestHelper::GetConfig(a); }, "getConfig", std::nullopt,
       "GetConfig--"},
      {[](std::string& a) { return WebRequestHelper::UploadData(" ", a); }, "uploadData", " ",
       "UploadData--"},
      {[](std::string& a) { return WebRequestHelper::GetRankData(R"({"is_get_rank":1})", a); }, "getRankData",
       R"({"is_get_rank":1})", "GetRankData--"},
      {[](std::string& a) { return WebRequestHelper::GetRankReward(a); }, "getRankReward", std::nullopt,
       "GetRankReward--"},
      {[](std::string& a) { return WebRequestHelper::EditName(R"({"name":"Ana"})", a); }, "editName",
       R"({"name":"Ana"})", "EditName--"},
      {[](std::string& a) { return WebRequestHelper::GetSelfRankVal(a); }, "getSelfRankVal", std::nullopt,
       "SelfRankVal--"},
  };
  // The table of endpoints names the same six with these methods.
  for (const Case& c : cases) {
    const auto& all = Protocol::Endpoints::all;
    const auto entry = std::find_if(all.begin(), all.end(), [&c](auto e) { return e.path == c.endpoint; });
    // Has to stop the test on failure, because the next line dereferences `entry`.
    ASSERT_NE(entry, all.end()) << c.endpoint;
    EXPECT_EQ(entry->IsPost(), c.body.has_value()) << c.endpoint;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.endpoint);
    // Each answer carries its own endpoint's name, so an answer handed to the wrong caller would
    // not compare equal.
    const std::string answer = std::string(R"({"code":200,"data":{"from":")") + c.endpoint + "\"}}";
    server.Answer(c.endpoint, 200, answer);
    run.app.ClearLog();
    // Starts out filled to show that the answer replaces the old text and is not appended to it.
    std::string result = "an earlier answer";
    run.Run(c.request(result));

    // The server keeps the requests of earlier rows too; the last one belongs to this row.
    const auto received = server.Requests().back();
    EXPECT_EQ(received.endpoint, c.endpoint);
    EXPECT_EQ(received.method, c.body ? "POST" : "GET");
    EXPECT_EQ(received.body, c.body.value_or(""));
    EXPECT_EQ(received.Header("Content-Type"), "") << "the layer sets no content type of its own";
    EXPECT_EQ(result, answer);
    EXPECT_EQ(CountLines(run.app, c.answerLog + answer), 1);
  }
}

// The two bodies are logged differently: the upload gets the prefix `MyUp--`, the name goes out
// bare. Looking at the line right after each body pins both the order and that nothing is logged
// in between.
TEST_F(WebRequestHelperTest, PostBodiesAreLoggedBeforeTheAnswer) {
  std::string answer;
  server.Answer("uploadData", 200, "{}");
  run.Run(WebRequestHelper::UploadData(R"({"coin":5})", answer));
  server.Answer("editName", 200, "{}");
  run.Run(WebRequestHelper::EditName(R"({"name":"Bo"})", answer));
  const auto& lines = run.app.LogLines();
  const auto upload = std::find(lines.begin(), lines.end(), R"(MyUp--{"coin":5})");
  ASSERT_NE(upload, lines.end());
  EXPECT_EQ(*(upload + 1), "UploadData--{}");
  const auto name = std::find(lines.begin(), lines.end(), R"({"name":"Bo"})");
  ASSERT_NE(name, lines.end());
  EXPECT_EQ(*(name + 1), "EditName--{}");
}

TEST_F(WebRequestHelperTest, TheServerReceivesTheSignatureOfTheExactBody) {
  // Reference digests computed outside the program (Python's hashlib) from "device:key[:body]".
  struct Case {
    std::optional<std::string> body;
    const char* signature;
  };
  // The last two bodies differ only in the case of one letter and need different digests, so the
  // body must be signed exactly as given.
  const Case cases[] = {
      {std::nullopt, "6066CFCC67E3A7E535AD82E399229BAC"},
      {" ", "3B96CE3AD228DFAAD53F541C6E296C6B"},
      {R"({"name":"Ann"})", "F4AC0D9E5ED23CEE876F354016011228"},
      {R"({"name":"ann"})", "13FA1206EF0B499BDA31FA3AAEF81BE9"},
  };
  server.Answer("getConfig", 200, "{}");
  server.Answer("uploadData", 200, "{}");
  std::string answer;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.value_or("(GET)"));
    run.Run(c.body ? WebRequestHelper::UploadData(*c.body, answer) : WebRequestHelper::GetConfig(answer));
    // The header is upper case although GetMD5Hash returns lower case, so the case changes between
    // the digest and the header.
    const std::string header = server.Requests().back().Header("Api-Signature");
    EXPECT_EQ(header, c.signature);
    EXPECT_TRUE(std::regex_match(header, std::regex("[0-9A-F]{32}")));
    // After a request `inputString` still holds the text that was signed. For the body " " it ends
    // in a colon and a space; for a GET there is no colon after the key.
    EXPECT_EQ(WebRequestHelper::inputString(),
              std::string(kDevice) + ":" + kProductionKey + (c.body ? ":" + *c.body : ""));
  }
  // The log is not cleared between the rows, so this covers all four requests.
  EXPECT_EQ(CountLines(run.app, kProductionKey), 0) << "the key is never logged";
}

TEST_F(WebRequestHelperTest, TheDigestIsLowerCaseHexOfTheUtf8Bytes) {
  // RFC 1321's test suite, and a text beyond ASCII.
  EXPECT_EQ(WebRequestHelper::GetMD5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(WebRequestHelper::GetMD5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(WebRequestHelper::GetMD5Hash("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
  // Two characters, but six bytes in UTF-8; hashing any other encoding of them would give another
  // digest.
  EXPECT_EQ(WebRequestHelper::GetMD5Hash("使用"), "ecff77a8d4263545654ce610eacf996b");
}

TEST(WebRequestFailureTest, ErrorStatusesAndARefusedConnectionGiveAnEmptyResultAndOneErrorLine) {
  struct Case {
    const char* name;
    int status;
    // "onnect" leaves out the first letter so that it matches both "Connect" and "connect".
    const char* error;
  };
  // Status 0 is no HTTP status; it marks the row that is sent to an address refusing connections.
  const Case cases[] = {{"not found", 404, "404"}, {"server error", 500, "500"}, {"refused", 0, "onnect"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The base address is fixed for a run, so each case is a run of its own.
    LocalGameServer own;
    own.Answer("getSelfRankVal", c.status, R"({"code":500})");
    ServerRun failing(c.status == 0 ? RefusedBaseUrl() : own.BaseUrl());
    std::string answer = "an earlier answer";
    failing.Run(WebRequestHelper::GetSelfRankVal(answer));
    // The error answers do have a body, yet none of it reaches the caller, and the earlier text is
    // cleared.
    EXPECT_EQ(answer, "");
    EXPECT_EQ(failing.app.LogLines().size(), 1u);
    EXPECT_EQ(CountLines(failing.app, c.error), 1) << ::testing::PrintToString(failing.app.LogLines());
    EXPECT_EQ(CountLines(failing.app, "SelfRankVal--"), 0);
  }
}

TEST(WebRequestTimeoutTest, AServerThatNeverAnswersGivesAnEmptyResultAfterThreeSecondsWhileFramesRun) {
  SilentPort silent;
  ServerRun run("http://127.0.0.1:" + std::to_string(silent.Port()) + "/api/");
  std::string answer = "an earlier answer";
  // Started by hand rather than with `run.Run`, so that the test can step frames and look at the
  // request while it is still waiting.
  const SequenceHandle request = run.owner.StartSequence(WebRequestHelper::GetConfig(answer));
  // Frames on the virtual clock, as fast as they go: the wait is measured on the run's clock.
  const double start = Time::RunningTime();
  while (request.IsRunning() && Time::RunningTime() - start < 2.95) run.app.Step();
  EXPECT_TRUE(request.IsRunning()) << "still waiting just before three seconds";
  EXPECT_EQ(answer, "an earlier answer") << "a result changes only when its request ends";
  // The loop stopped at about 2.95 seconds, so this carries the clock to about 3.05, just past the
  // limit.
  run.app.RunSeconds(0.1);
  EXPECT_FALSE(request.IsRunning());
  EXPECT_EQ(answer, "");
  EXPECT_EQ(run.app.LogLines(), std::vector<std::string>{"Request timeout"});
  // 180 frames in three seconds is sixty a second.
  EXPECT_GE(Time::FrameCount(), 180u) << "the frame loop ran on while the request waited";
}

TEST(WebRequestServerChoiceTest, OfflineDeploymentsUseTheDevelopmentAddressAndKey) {
  LocalGameServer development;
  development.Answer("getConfig", 200, R"({"code":200})");
  development.Answer("editName", 200, R"({"code":200})");
  // Set before the run is built and, being declared first, restored only after the run is gone.
  ScopedVariable isOnline("ZENTAVO_IS_ONLINE", "false");
  // The first address refuses connections, so a request sent there instead of to the development
  // server would leave `config` empty.
  ServerRun run(RefusedBaseUrl(), development.BaseUrl());
  EXPECT_FALSE(WebRequestHelper::isOnline());
  EXPECT_EQ(WebRequestHelper::urlB(), development.BaseUrl());
  std::string config;
  std::string name;
  run.Run(WebRequestHelper::GetConfig(config));
  run.Run(WebRequestHelper::EditName(R"({"name":"Ann"})", name));
  EXPECT_EQ(config, R"({"code":200})");
  const auto requests = development.Requests();
  ASSERT_EQ(requests.size(), 2u);
  // The same bodiless request has another signature in the production table above, which shows
  // that a different key was used here.
  EXPECT_EQ(requests[0].Header("Api-Signature"), "56D0E2FF9104E118E8905382B801DED8");
  EXPECT_EQ(requests[1].Header("Api-Signature"), "CDF7D0467F09262C24D7CA4AD5F0978E");
}

TEST(WebRequestServerChoiceTest, ThePackagedDeploymentTalksToALocalServer) {
  HeadlessApp app;
  EXPECT_TRUE(WebRequestHelper::isOnline());
  EXPECT_EQ(WebRequestHelper::urlB(), "http://127.0.0.1:8282/api/");
  // Called only for its side effect of filling `inputString`; no request is sent.
  WebRequestHelper::GetApiSignature(std::nullopt);
  // With no body the text is device, colon and key: 20 + 1 + 32 = 53 characters.
  EXPECT_EQ(WebRequestHelper::inputString().size(), std::string(kDevice).size() + 1 + 32)
      << "a 32-character key";
}

// Takes one connection and keeps the request exactly as it came over the wire.
std::string RawRequestOf(const std::function<Sequence()>& request) {
  SilentPort port;
  std::string raw;
  // A request that never comes ends the wait after ten seconds rather than hanging the test.
  const timeval patience{10, 0};
  ::setsockopt(port.Socket(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
  // Needs its own thread because `run.Run` below occupies this one until the request ends, and the
  // request cannot end before it is answered.
  std::thread listener([&] {
    const int connection = ::accept(port.Socket(), nullptr, nullptr);
    // Leaves `raw` empty, so the caller's expectations fail with nothing received.
    if (connection < 0) return;
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    char buffer[4096];
    // The headers may arrive in several pieces, so it reads up to the blank line that ends them. A
    // body is not waited for, which is enough for a GET.
    while (raw.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
      // Zero means the peer closed the connection, a negative value an error or the timeout.
      if (n <= 0) break;
      raw.append(buffer, static_cast<size_t>(n));
    }
    // Content-Length must match the two bytes of `{}`, or the client would wait for more or cut
    // the body short.
    const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}";
    ::send(connection, answer.data(), answer.size(), 0);
    ::close(connection);
  });
  ServerRun run("http://127.0.0.1:" + std::to_string(port.Port()) + "/api/");
  run.Run(request());
  // The listener writes `raw`, so it may be read only after the join.
  listener.join();
  return raw;
}

TEST(WebRequestHeaderTest, TheFourHeadersGoInTheirOrderWithTheirValues) {
  std::string answer;
  const std::string raw = RawRequestOf([&answer] { return WebRequestHelper::GetRankReward(answer); });
  EXPECT_THAT(raw, ::testing::StartsWith("GET /api/getRankReward HTTP/1.1\r\n"));
  // Searched for as one piece, so a header out of order or another one between these four fails
  // the test.
  const std::string expected = std::string("Device-Token: ") + kDevice +
                               "\r\nBundle-Identifier: com.kestrune.zentavo\r\n"
                               "Api-Signature: 6066CFCC67E3A7E535AD82E399229BAC\r\n"
                               "App-ver: " ZENTAVO_VERSION "\r\n";
  EXPECT_NE(raw.find(expected), std::string::npos) << raw;
  EXPECT_EQ(raw.find("Cookie"), std::string::npos) << raw;
}

}  // namespace
