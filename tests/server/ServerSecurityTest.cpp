#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ServerClient.h"
#include "TestServer.h"
#include "UploadBody.h"
#include "protocol/ApiSignature.h"

namespace ServerTest {
namespace {

using Json = nlohmann::ordered_json;

class ServerSecurityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stored = client.Post("uploadData", "dev-1", UploadBody({.stars = {3, 2}, .coin = 10})).body;
    // A failed first upload ends the test here, since the later comparisons would mean nothing
    // without a baseline.
    ASSERT_EQ(stored["code"], 200);
  }
  // What the server holds for dev-1, as a fresh install would get it.
  Json Stored() { return client.Post("uploadData", "dev-1", " ").body; }

  TestServer server;
  ServerClient client{server.Port()};
  Json stored;
};

TEST_F(ServerSecurityTest, RejectsForgedAndMalformedRequestsAndChangesNothing) {
  const std::string upload = UploadBody({.stars = {3, 2, 3}, .coin = 999});
  // A signature covers the device, the key and the body. Each of these differs from the valid one
  // in a single respect, so each proves that one part is really checked.
  const std::string signedForOther = Kestrune::Zentavo::ApiSignature("dev-1", kKey, std::string_view("x"));
  const std::string otherDevice = Kestrune::Zentavo::ApiSignature("dev-2", kKey, std::string_view(upload));
  const std::string otherKey =
      Kestrune::Zentavo::ApiSignature("dev-1", "another-key", std::string_view(upload));
  std::string lowerCase = Kestrune::Zentavo::ApiSignature("dev-1", kKey, std::string_view(upload));
  // The comparison is case-sensitive, so the same digits in lower case must fail. The inner cast
  // is needed because std::tolower is undefined for negative char values.
  for (char& c : lowerCase) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string nineStars = upload;
  // The second record starts with position 1 and 2 stars; this makes it 9 stars. The search relies
  // on JSON written without spaces, and replace throws if the text is not found.
  nineStars.replace(nineStars.find("[1,2,"), 5, "[1,9,");

  struct Case {
    const char* what;
    const char* endpoint;
    Headers headers;
    std::optional<std::string> body;
    int status;
  };
  // Where no signature is given, the client supplies a matching one, so those cases get past the
  // signature check and fail for their own reason. A case without a body is sent as a GET.
  const Case cases[] = {
      {"no signature", "uploadData", {.device = "dev-1", .signature = ""}, upload, 401},
      {"signature of another body",
       "uploadData",
       {.device = "dev-1", .signature = signedForOther},
       upload,
       401},
      {"signature of another device",
       "uploadData",
       {.device = "dev-1", .signature = otherDevice},
       upload,
       401},
      {"signature with another key", "uploadData", {.device = "dev-1", .signature = otherKey}, upload, 401},
      {"lower-case signature", "uploadData", {.device = "dev-1", .signature = lowerCase}, upload, 401},
      {"unknown bundle", "uploadData", {.device = "dev-1", .bundle = "com.example.other"}, upload, 403},
      {"no bundle", "uploadData", {.device = "dev-1", .bundle = std::nullopt}, upload, 403},
      {"no device token", "uploadData", {.device = std::nullopt}, upload, 400},
      {"device token too long", "uploadData", {.device = std::string(200, 'd')}, upload, 400},
      {"body over the limit", "uploadData", {.device = "dev-1"}, std::string(300 * 1024, ' '), 413},
      {"malformed JSON", "uploadData", {.device = "dev-1"}, upload.substr(0, upload.size() - 1), 400},
      {"JSON that is no object", "uploadData", {.device = "dev-1"}, "[1,2]", 400},
      {"two spaces", "uploadData", {.device = "dev-1"}, "  ", 400},
      {"stars beyond three", "uploadData", {.device = "dev-1"}, nineStars, 400},
      {"GET signed as a POST",
       "getSelfRankVal",
       {.device = "dev-1",
        .signature = Kestrune::Zentavo::ApiSignature("dev-1", kKey, std::string_view(" "))},
       std::nullopt,
       401},
      {"name change with a bad signature",
       "editName",
       {.device = "dev-1", .signature = signedForOther},
       std::string(R"({"name":"Mallory"})"),
       401},
      {"name change that is no object", "editName", {.device = "dev-1"}, std::string(R"("Mallory")"), 400},
      {"ranking request without its member", "getRankData", {.device = "dev-1"}, std::string("{}"), 400},
      {"reward with a bad signature",
       "getRankReward",
       {.device = "dev-1", .signature = signedForOther},
       std::nullopt,
       401},
  };
  for (const Case& c : cases) {
    const Answer answer = client.Send(c.endpoint, c.headers, c.body);
    EXPECT_EQ(answer.status, c.status) << c.what;
    EXPECT_EQ(answer.Code(), 500) << c.what;
    // Compared after each case, so a request that was refused but still stored something is caught
    // at once. The 999 coins of `upload` would show here.
    EXPECT_EQ(Stored(), stored) << c.what;
  }
}

TEST_F(ServerSecurityTest, UnknownPathsAndMethodsGetTheEnvelopeToo) {
  EXPECT_EQ(client.Send("nothing", {.device = "dev-1"}, std::nullopt).status, 404);
  EXPECT_EQ(client.Send("nothing", {.device = "dev-1"}, std::nullopt).Code(), 500);
  const Answer getOfPost = client.Send("uploadData", {.device = "dev-1"}, std::nullopt);
  // Any status from 400 to 499 will do for a known path with the wrong method.
  EXPECT_GE(getOfPost.status, 400);
  EXPECT_LT(getOfPost.status, 500);
  EXPECT_EQ(getOfPost.Code(), 500);
}

// Tight limits that refill so slowly that no test run sees a token come back.
Kestrune::Zentavo::Server::ServerConfig LimitedConfig(bool byDevice) {
  // Only one of the two limits is replaced. At 0.0001 per second a token takes 10000 seconds to
  // return, so the burst of 3 is the whole budget of a test.
  auto config = TestConfig();
  (byDevice ? config.deviceRate : config.addressRate) = {.perSecond = 0.0001, .burst = 3};
  return config;
}

TEST(ServerRateLimitTest, LimitsEachDevice) {
  TestServer server(LimitedConfig(true));
  ServerClient client(server.Port());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(client.Get("getConfig", "dev-1").status, 200) << i;
  const Answer limited = client.Get("getConfig", "dev-1");
  EXPECT_EQ(limited.status, 429);
  EXPECT_EQ(limited.Code(), 500);
  EXPECT_EQ(client.Get("getConfig", "dev-2").status, 200) << "another device has its own budget";
  EXPECT_EQ(client.Send("getConfig", {.device = "dev-3", .signature = "forged"}, std::nullopt).status, 401);
  // Five forged requests are more than the burst of 3. If they were counted, the signed request
  // after them would get 429, so the signature has to be checked before a device is charged.
  for (int i = 0; i < 5; ++i)
    client.Send("getConfig", {.device = "dev-4", .signature = "forged"}, std::nullopt);
  EXPECT_EQ(client.Get("getConfig", "dev-4").status, 200) << "forged requests do not spend a device's budget";
}

TEST(ServerRateLimitTest, LimitsEachAddress) {
  TestServer server(LimitedConfig(false));
  ServerClient client(server.Port());
  // Each request names another device, so no device budget is used up; what they share is the
  // address, and that makes the fourth request fail.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(client.Get("getConfig", "dev-" + std::to_string(i)).status, 200) << i;
  EXPECT_EQ(client.Get("getConfig", "dev-9").status, 429);
}

}  // namespace
}  // namespace ServerTest
