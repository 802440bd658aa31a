/*
 * Checks how command-line arguments become settings or an error text, and that a server given
 * there is the one later requests use. Most tests only call Parse and compare fields; an empty
 * `error` means the arguments were accepted. The folder test works on real paths in a scratch
 * folder, because Parse looks at the disk and may create the data folder. The last test sends a
 * request to a local server.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "net/LocalGameServer.h"
#include "net/WebRequestHelper.h"

namespace {

using Kestrune::Zentavo::CommandLine;
using Kestrune::Zentavo::WebRequestHelper;

// The address comes back with exactly one slash at its end: it is added when missing and not
// doubled when already there.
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

// In the last case the key itself is accepted and a later option fails, so the error is written
// while the key is already known. It must name the bad option only.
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

// Both forms are mixed in one call to show that a value after "=" does not use up the next
// argument.
TEST(CommandLineFormTest, AValueMayFollowAnEqualsSign) {
  const CommandLine line =
      CommandLine::Parse({"--level=12", "--frames", "30", "--size=540x960", "--moves=2,0>2,4"});
  EXPECT_EQ(line.error, "");
  EXPECT_EQ(line.level, 12);
  EXPECT_EQ(line.frames, 30);
  ASSERT_TRUE(line.size.has_value());
  EXPECT_EQ(line.size->x, 540);
  EXPECT_EQ(line.moves, "2,0>2,4") << "only the first '=' ends the name";
  EXPECT_TRUE(CommandLine::Parse({"--version"}).version);
  EXPECT_TRUE(CommandLine::Parse({"--help"}).help);
}

TEST(CommandLineFormTest, FoldersThatCannotBeUsedAreRefusedWithTheReason) {
  const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "zentavo-command-line-test";
  // Removes what a run that broke off may have left; an existing "data/new" would make the last
  // check pass without proving anything.
  std::filesystem::remove_all(scratch);
  std::filesystem::create_directories(scratch / "assets");
  std::ofstream(scratch / "a-file") << "not a folder";
  const std::string file = (scratch / "a-file").string();
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  // The path below a plain file cannot be created, as its parent is no folder. The last case is
  // the only one without an error, and parsing it creates both "data" and "new", which is checked
  // after the loop.
  const Case cases[] = {
      {{"--assets", "/nonexistent"}, R"(--assets: "/nonexistent" does not exist)"},
      {{"--assets=" + file}, "--assets: \"" + file + "\" is not a folder"},
      {{"--data-dir", file}, "--data-dir: \"" + file + "\" is not a folder"},
      {{"--data-dir", file + "/below"}, "--data-dir: \"" + file + "/below\" cannot be made: Not a directory"},
      {{"--data-dir="}, "--data-dir needs a folder"},
      {{"--headless=yes"}, R"("--headless" takes no value)"},
      {{"--version=2"}, R"("--version" takes no value)"},
      {{"--level"}, R"("--level" needs a value)"},
      {{"--assets", (scratch / "assets").string(), "--data-dir", (scratch / "data/new").string()}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CommandLine::Parse(c.arguments).error, c.error) << c.arguments[0];
  EXPECT_TRUE(std::filesystem::is_directory(scratch / "data/new"))
      << "a data folder that is not there yet is made";
  std::filesystem::remove_all(scratch);
}

// The override lasts for the process, so this binary holds the only test that sets one.
TEST(CommandLineServerTest, LaterRunsTalkToThatServerAndSignWithThatKey) {
  ServerTesting::LocalGameServer server;
  server.Answer("getConfig", 200, R"({"code":200})");
  // Set before the run starts. The run's own address refuses connections, so the answer can only
  // come from the server named here.
  WebRequestHelper::UseServer(server.BaseUrl(), "CmdLineKey0123456789abcdefghijkl");
  // The deployment's own values, which the command line wins over.
  ServerTesting::ServerRun run(ServerTesting::RefusedBaseUrl());
  EXPECT_EQ(WebRequestHelper::urlB(), server.BaseUrl());
  std::string answer;
  run.Run(WebRequestHelper::GetConfig(answer));
  EXPECT_EQ(answer, R"({"code":200})");
  ASSERT_EQ(server.Requests().size(), 1u);
  // Written out instead of computed with the program's own function, so a change to the
  // signature's result fails here.
  EXPECT_EQ(server.Requests()[0].Header("Api-Signature"), "ADED8B3E1454103EC9725153C0E9B48A");
  // Looking for the start of the key also finds a shortened copy of it in the log.
  for (const std::string& line : run.app.LogLines())
    EXPECT_EQ(line.find("CmdLineKey"), std::string::npos) << line;
}

}  // namespace
