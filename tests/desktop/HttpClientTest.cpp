/*
 * Drives the curl-backed HTTP client over real sockets on the local machine, where a small server
 * echoes what it received and an unused port and a silent port supply the failures. The fixture
 * installs the client in a headless app, whose frames carry a request to its end. A test therefore
 * sends, steps frames until the exchange is done, and only then reads the result.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/desktop/CurlHttpClient.h"
#include "platform/headless/HeadlessApp.h"
#include "support/LocalHttpServer.h"

namespace {

using namespace Platform;

using ServerTesting::SilentPort;
using ServerTesting::UnusedPort;

// A local server that answers the way the tests need: echo, missing page, failure.
ServerTesting::LocalHttpServer AnsweringServer() {
  return ServerTesting::LocalHttpServer([](httplib::Server& server) {
    server.Get("/ok", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content("hello " + request.get_header_value("Device-Token"), "text/plain");
    });
    server.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
      response.set_content(request.body + "|" + request.get_header_value("Content-Type") + "|" +
                               request.get_header_value("Api-Signature"),
                           "text/plain");
    });
    server.Get("/fail", [](const httplib::Request&, httplib::Response& response) {
      response.status = 500;
      response.set_content("{\"code\":500}", "application/json");
    });
  });
}

class HttpClientTest : public ::testing::Test {
 protected:
  HttpClientTest()
      : app([] {
          HeadlessApp::Options options;
          options.http = std::make_unique<CurlHttpClient>();
          return options;
        }()) {}

  // Runs frames until the exchange ends; returns how many ran.
  int RunUntilDone(const std::shared_ptr<HttpExchange>& exchange) {
    // The wall clock bounds the wait. An exchange that does not end leaves the loop after 20
    // seconds with done still false, so a test that depends on the end has to check done itself.
    int frames = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!exchange->done && std::chrono::steady_clock::now() < deadline) {
      app.Step();
      ++frames;
      // The pause gives the server's thread time to answer and keeps the loop from spinning
      // through thousands of idle frames.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return frames;
  }
  std::shared_ptr<HttpExchange> Send(std::string method, std::string url, std::string body = {},
                                     double timeout = 3) {
    HttpRequest request;
    request.method = std::move(method);
    request.url = std::move(url);
    request.body = std::move(body);
    request.timeoutSeconds = timeout;
    // The server echoes these two values, so a test can tell from the body alone that the headers
    // arrived.
    request.headers = {{"Device-Token", "device-1"}, {"Api-Signature", "ABC"}};
    return HttpClient::Get().Send(std::move(request));
  }

  // Declared before the app, so the server is listening before the client exists and stops only
  // after the app is gone.
  ServerTesting::LocalHttpServer server = AnsweringServer();
  HeadlessApp app;
};

TEST_F(HttpClientTest, GetAndPostDeliverTheAnswerAndSendTheBodyRawWithTheHeaders) {
  auto get = Send("GET", server.Url("/ok"));
  auto post = Send("POST", server.Url("/echo"), R"({"name":"Ana"})");
  RunUntilDone(get);
  // Both requests are open at once and the frames run for the first serve this one too, so this
  // wait may return without running a frame.
  RunUntilDone(post);
  EXPECT_TRUE(get->result.ok) << get->result.error;
  EXPECT_EQ(get->result.status, 200);
  EXPECT_EQ(get->result.body, "hello device-1");
  EXPECT_TRUE(post->result.ok);
  // The echo joins body, content type and signature with bars. Two bars side by side mean an empty
  // Content-Type, although curl adds a form type to a POST by default.
  EXPECT_EQ(post->result.body, R"({"name":"Ana"}||ABC)") << "no content type of its own";
}

TEST_F(HttpClientTest, ErrorStatusesAndNetworkFailuresAreErrorsWithAText) {
  struct Case {
    std::string url;
    long status;
    const char* text;
  };
  // Status 0 stands for no HTTP answer at all. The text "onnect" leaves out its first letter so
  // that either capitalisation matches.
  for (const Case& c : {Case{server.Url("/missing"), 404, "404"}, Case{server.Url("/fail"), 500, "500"},
                        Case{"http://127.0.0.1:" + std::to_string(UnusedPort()) + "/x", 0, "onnect"}}) {
    auto exchange = Send("GET", c.url);
    RunUntilDone(exchange);
    ASSERT_TRUE(exchange->done) << c.url;
    EXPECT_FALSE(exchange->result.ok) << c.url;
    EXPECT_EQ(exchange->result.status, c.status) << c.url;
    EXPECT_NE(exchange->result.error.find(c.text), std::string::npos) << exchange->result.error;
  }
}

// Each request keeps its own time-out, and the frame loop goes on while requests wait: one with a
// short time-out ends while one with a long time-out is still open, and that one ends later too.
TEST_F(HttpClientTest, AServerThatNeverAnswersEndsInATimeOutWhileFramesGoOn) {
  SilentPort silent;
  const std::string url = "http://127.0.0.1:" + std::to_string(silent.Port()) + "/getConfig";
  auto patient = Send("GET", url, {}, 3);
  // Sent second but due first: it gives up after 0.25 seconds, while the patient one still has
  // most of its 3 seconds left.
  auto hasty = Send("GET", url, {}, 0.25);
  const int frames = RunUntilDone(hasty);
  ASSERT_TRUE(hasty->done);
  EXPECT_FALSE(patient->done) << "the longer time-out is its own";
  EXPECT_GT(frames, 1) << "the frame loop kept running while the request waited";
  RunUntilDone(patient);
  for (const auto& exchange : {hasty, patient}) {
    ASSERT_TRUE(exchange->done);
    EXPECT_FALSE(exchange->result.ok);
    EXPECT_NE(exchange->result.error.find("timed out"), std::string::npos) << exchange->result.error;
  }
}

TEST_F(HttpClientTest, OnlyWebAddressesAreFetched) {
  // Curl itself can read file addresses, so the client has to refuse the scheme. The empty body
  // shows that nothing of the file came through.
  auto exchange = Send("GET", "file:///etc/hostname");
  RunUntilDone(exchange);
  EXPECT_FALSE(exchange->result.ok);
  EXPECT_TRUE(exchange->result.body.empty());
}

}  // namespace
