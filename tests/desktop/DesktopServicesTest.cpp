/*
 * Tests the desktop side of the platform layer: reading language and country from a locale name,
 * writing a crash file on a fatal signal, and the answers of the dependency and update checks. The
 * crash test forks, because the signal has to end a process: the child installs the reporter and
 * raises the signal, and the parent reads the exit status and the file left in a folder they
 * share.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/desktop/CrashFileReporter.h"
#include "platform/desktop/DesktopServices.h"

namespace {

using namespace Platform;

TEST(EnvironmentLocaleTest, LanguageAndCountryComeFromTheLocaleName) {
  struct Case {
    const char* locale;
    const char* language;
    const char* country;
  };
  // The country follows an underscore or a hyphen, and anything from a dot or an at sign on is
  // dropped. C, POSIX and an empty name fall back to English without a country.
  for (const Case& c : {Case{"zh_TW.UTF-8", "zh", "TW"}, Case{"zh_HK", "zh", "HK"},
                        Case{"de_DE.UTF-8@euro", "de", "DE"}, Case{"fr", "fr", ""}, Case{"C", "en", ""},
                        Case{"POSIX", "en", ""}, Case{"", "en", ""}, Case{"pt-BR", "pt", "BR"}}) {
    // New strings for each case, so a result left by the one before cannot pass.
    std::string language, country;
    EnvironmentLocale::Parse(c.locale, language, country);
    EXPECT_EQ(language, c.language) << c.locale;
    EXPECT_EQ(country, c.country) << c.locale;
  }
}

// A process that dies of a fatal signal leaves a crash file that names the signal, the build and the
// time, with a backtrace, and still ends by that signal.
class CrashFileReporterTest : public ::testing::TestWithParam<int> {
 protected:
  CrashFileReporterTest() {
    // mkdtemp replaces the six X's in place, so the pattern must be a string that can be written
    // to.
    std::string pattern = (std::filesystem::temp_directory_path() / "zentavo-crash-XXXXXX").string();
    // A constructor cannot use ASSERT, so the failure is thrown.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    folder = pattern;
  }
  // Runs in the parent alone, as the child ends by the signal or by _exit.
  ~CrashFileReporterTest() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

TEST_P(CrashFileReporterTest, AFatalSignalWritesACrashFileAndStillEndsTheProcess) {
  const int signal = GetParam();
  const pid_t child = fork();
  if (child == 0) {
    // Created in the child, so the test process keeps its own signal handling.
    CrashFileReporter reporter(folder);
    std::raise(signal);
    // Reached only if the signal did not end the child. The normal exit then fails the WIFSIGNALED
    // check.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // WTERMSIG has a meaning only for a process ended by a signal, so this check stops the test
  // first.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), signal);

  // The empty braces are the end iterator, so the vector takes every entry of the folder.
  std::vector<std::filesystem::path> files(std::filesystem::directory_iterator(folder), {});
  ASSERT_EQ(files.size(), 1u);
  EXPECT_TRUE(files[0].filename().string().starts_with("crash-"));
  std::stringstream read;
  read << std::ifstream(files[0]).rdbuf();
  const std::string text = read.str();
  EXPECT_NE(text.find("signal " + std::to_string(signal) + " ("), std::string::npos) << text;
  EXPECT_NE(text.find("build " ZENTAVO_VERSION), std::string::npos);
  EXPECT_NE(text.find("\ntime "), std::string::npos);
  EXPECT_NE(text.find("backtrace:\n"), std::string::npos);
  EXPECT_GT(std::count(text.begin(), text.end(), '\n'), 5) << "the backtrace has frames";
}

INSTANTIATE_TEST_SUITE_P(Signals, CrashFileReporterTest, ::testing::Values(SIGSEGV, SIGABRT, SIGFPE));

TEST(CrashFileReporterCheckTest, TheDependencyCheckReportsAvailable) {
  CrashFileReporter reporter(std::filesystem::temp_directory_path());
  // Both start with values that fail the checks, so the callback must have run by the time
  // CheckDependencies returns.
  bool available = false;
  std::string status;
  reporter.CheckDependencies([&](bool ok, std::string name) {
    available = ok;
    status = std::move(name);
  });
  EXPECT_TRUE(available);
  EXPECT_EQ(status, "Available");
}

TEST(DesktopNativeHelperTest, NeverAsksForAForcedUpdate) {
  EXPECT_FALSE(NativeHelper::Create()->InitAndroid());
}

}  // namespace
