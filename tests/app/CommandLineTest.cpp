#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/LocalGameServer.h"
#include "net/WebRequestHelper.h"

namespace {

using Kestrune::Zentavo::CommandLine;
using Kestrune::Zentavo::WebRequestHelper;

TEST(CommandLineServerTest, TakesTheServerAndItsKey) {
  const CommandLine line = CommandLine::Parse(
      {"--server", "http://127.0.0.1:8282/api", "--server-key", "Key0123456789abcdefghijklmnopqrs"});
  EXPECT_EQ(line.error, "");
  EXPECT_EQ(line.server, "http://127.0.0.1:8282/api/")
      << "the endpoint paths follow the base address directly";
  EXPECT_EQ(line.serverKey, "Key0123456789abcdefghijklmnopqrs");
  EXPECT_EQ(CommandLine::Parse({"--server", "https://example.invalid/api/"}).server,
            "https://example.invalid/api/");
}

TEST(CommandLineServerTest, BadArgumentsAreRefusedWithoutRepeatingTheKey) {
  struct Case {
    std::vector<std::string> arguments;
    const char* error;
  };
  const Case cases[] = {
      {{"--server", "127.0.0.1:8282"}, "--server takes an http:// or https:// address"},
      {{"--server", "file:///etc/passwd"}, "--server takes an http:// or https:// address"},
      {{"--server-key"}, R"("--server-key" needs a value)"},
      {{"--server-key", "SecretKey", "--bogus", "1"}, R"(unknown option "--bogus")"},
  };
  for (const Case& c : cases) {
    const CommandLine line = CommandLine::Parse(c.arguments);
    EXPECT_EQ(line.error, c.error);
    EXPECT_EQ(line.error.find("SecretKey"), std::string::npos);
  }
}

TEST(CommandLineServerTest, TheHelpNamesBothOptions) {
  const std::string help = CommandLine::HelpText();
  EXPECT_NE(help.find("--server URL"), std::string::npos);
  EXPECT_NE(help.find("--server-key KEY"), std::string::npos);
}

// The override lasts for the process, so this binary holds the only test that sets one.
TEST(CommandLineServerTest, LaterRunsTalkToThatServerAndSignWithThatKey) {
  ServerTesting::LocalGameServer server;
  server.Answer("getConfig", 200, R"({"code":200})");
  WebRequestHelper::UseServer(server.BaseUrl(), "CmdLineKey0123456789abcdefghijkl");
  // The deployment's own values, which the command line wins over.
  ServerTesting::ServerRun run(ServerTesting::RefusedBaseUrl());
  EXPECT_EQ(WebRequestHelper::urlB(), server.BaseUrl());
  std::string answer;
  run.Run(WebRequestHelper::GetConfig(answer));
  EXPECT_EQ(answer, R"({"code":200})");
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].Header("Api-Signature"), "ADED8B3E1454103EC9725153C0E9B48A");
  for (const std::string& line : run.app.LogLines())
    EXPECT_EQ(line.find("CmdLineKey"), std::string::npos) << line;
}

}  // namespace
