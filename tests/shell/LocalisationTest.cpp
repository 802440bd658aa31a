/*
 * Checks the shipped language files against each other and against the keys the game looks up,
 * then the formatter that fills their placeholders, then the choice of a file by the device's
 * locale. The file tests parse the JSON themselves, so their expectations do not depend on
 * LanguageReader. The locale tests start a headless app for each language and compare what
 * LanguageReader returns with the file it should have read.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/Json.h"
#include "platform/headless/HeadlessApp.h"
#include "shell/LanguageReader.h"
#include "shell/TextFormat.h"

namespace {

using namespace Platform;
using namespace Kestrune::Zentavo;
namespace fs = std::filesystem;

// Reads the whole file into memory first and parses it in one go.
Json ReadLanguageFile(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return Json::parse(text.str());
}

const fs::path kLanguages = fs::path(ZENTAVO_ASSETS_DIR) / "LanguageText";

// Every section and key the game looks texts up under, and which take a number.
struct Key {
  const char* section;
  const char* key;
  // How many arguments the text is formatted with: 0 for a plain text, otherwise 1 or 2.
  int arguments;
};
// This list is kept by hand: a key that the game starts to use is checked only once it is added
// here with its number of arguments.
std::vector<Key> TheKeysTheGameUses() {
  std::vector<Key> keys;
  // One call covers keys with the same number of arguments, which is why a section can appear in
  // several calls.
  auto add = [&](const char* section, std::initializer_list<const char*> names, int arguments = 0) {
    for (const char* name : names) keys.push_back({section, name, arguments});
  };
  add("Common", {"common01", "common02", "common03", "common04"});
  add("Home", {"home01", "home02", "home04", "home05", "home06", "home07", "home08", "home09"});
  add("Home", {"home03"}, 1);
  add("GameWin", {"game01", "game02", "game03"});
  add("DailyWin", {"daily01"});
  add("DailyWin", {"daily02"}, 1);
  add("ChestTipWin", {"chestTip01", "chestTip02"}, 1);
  add("CoinWin", {"coin01", "coin02", "coin03", "coin04"});
  add("CommentWin", {"comment01", "comment02", "comment03", "comment04", "comment05", "comment06"});
  add("EditWin", {"edit01", "edit02", "edit04", "edit05", "edit06", "edit07"});
  add("EditWin", {"edit08", "edit09"}, 1);
  add("EditWin", {"edit10", "edit11"});
  add("GuideWin", {"guide01", "guide03"});
  add("GuideWin", {"guide02"}, 1);
  add("RankWin", {"rank01", "rank02", "rank04", "rank05", "rank06", "rank07", "rank08"});
  add("RouletteWin", {"roulette01"});
  add("RouletteWin", {"roulette02"}, 1);
  add("SettingWin", {"setting01", "setting02", "setting03", "setting04"});
  add("StoreWin", {"store03", "store04", "store06"});
  add("StoreWin", {"store02"}, 1);
  add("StoreWin", {"store05"}, 2);
  add("TaskWin", {"task01", "task02", "task03", "task04", "task05", "task06", "task07"}, 1);
  add("TaskWin", {"task11", "task12", "task13", "task14", "task15", "task16", "task17"});
  return keys;
}

// Flattens a document to its (section, key) pairs and drops the texts, so that two languages
// compare equal when only the wording differs. A section without keys leaves no pair behind.
std::vector<std::pair<std::string, std::string>> Structure(const Json& document) {
  std::vector<std::pair<std::string, std::string>> structure;
  for (const auto& [section, keys] : document.items()) {
    for (const auto& [key, text] : keys.items()) structure.emplace_back(section, key);
  }
  return structure;
}

TEST(LanguageFilesTest, EveryShippedFileHasExactlyTheSectionsAndKeysOfEnglish) {
  const Json english = ReadLanguageFile(kLanguages / "en.json");
  int files = 0;
  for (const auto& entry : fs::directory_iterator(kLanguages)) {
    const Json document = ReadLanguageFile(entry.path());
    EXPECT_EQ(Structure(document), Structure(english)) << entry.path().filename();
    for (const auto& [section, keys] : document.items()) {
      for (const auto& [key, text] : keys.items()) {
        // A key with an empty text would pass the comparison of structures, so the texts are
        // checked one by one.
        EXPECT_TRUE(text.is_string() && !text.get<std::string>().empty())
            << entry.path().filename() << " " << key;
      }
    }
    ++files;
  }
  // Guards the loop above, which would pass without checking anything if the folder held no files.
  EXPECT_GE(files, 6) << "English, two Chinese and at least three more languages";
}

TEST(LanguageFilesTest, EnglishHoldsEveryKeyTheGameUsesAndEveryFormatKeyTakesItsArguments) {
  for (const auto& entry : fs::directory_iterator(kLanguages)) {
    const Json document = ReadLanguageFile(entry.path());
    for (const Key& k : TheKeysTheGameUses()) {
      const std::string where = entry.path().filename().string() + " " + k.section + "/" + k.key;
      // An ASSERT, because the lookups below need both the section and the key to be there.
      ASSERT_TRUE(document.contains(k.section) && document[k.section].contains(k.key)) << where;
      const std::string text = document[k.section][k.key];
      // A plain text is left unformatted, so that any brace in it is found below. In a text with
      // one argument, a stray {1} is not filled and is found the same way.
      const std::string filled = k.arguments == 2   ? FormatText(text, {"<PIC>", "5400"})
                                 : k.arguments == 1 ? FormatText(text, 15)
                                                    : text;
      EXPECT_EQ(filled.find('{'), std::string::npos) << where << ": " << filled;
      if (k.arguments >= 1) {
        // Catches a text that has lost its placeholder: it holds no brace and would pass the check
        // above, but the argument does not appear in it.
        EXPECT_NE(filled.find(k.arguments == 2 ? "<PIC>" : "15"), std::string::npos) << where;
      }
      if (k.arguments == 2) {
        EXPECT_NE(filled.find("5400"), std::string::npos) << where;
      }
    }
  }
}

// The text must hold neither a colon nor a digit, the signs by which a count-down such as 1:05 is
// known.
TEST(LanguageFilesTest, TheEndedMarkerCannotBeMistakenForACountDown) {
  for (const auto& entry : fs::directory_iterator(kLanguages)) {
    const std::string ended = ReadLanguageFile(entry.path())["RankWin"]["rank02"];
    EXPECT_EQ(ended.find(':'), std::string::npos) << entry.path().filename();
    EXPECT_EQ(ended.find_first_of("0123456789"), std::string::npos) << entry.path().filename();
  }
}

TEST(TextFormatTest, PlaceholdersTakeTheirArgumentsAndDoubledBracesStayBraces) {
  EXPECT_EQ(FormatText("Level {0}", 15), "Level 15");
  EXPECT_EQ(FormatText("{1} for {0}", {"3 solves", "1800"}), "1800 for 3 solves");
  // Doubled braces come out as single ones and what they enclose is not filled: {{0}} gives {0},
  // while the plain {0} beside it gives 7.
  EXPECT_EQ(FormatText("{{0}} is {0}", 7), "{0} is 7");
  // A placeholder without an argument stays as written instead of failing or vanishing.
  EXPECT_EQ(FormatText("{2} stays", 1), "{2} stays");
  EXPECT_EQ(FormatText("no braces", 1), "no braces");
}

class LanguageChoiceTest : public ::testing::Test {
 protected:
  // The locale is set before any text is looked up, because the first lookup settles the language
  // for the whole run.
  std::unique_ptr<HeadlessApp> Start(const char* language, const char* country) {
    HeadlessApp::Options options;
    options.extraAssetRoots = {TEST_DATA};
    auto app = std::make_unique<HeadlessApp>(std::move(options));
    app->Locale().language = language;
    app->Locale().country = country;
    return app;
  }
};

TEST_F(LanguageChoiceTest, TheFileFollowsTheDeviceLanguageAndFallsBackToEnglish) {
  struct Case {
    const char* language;
    const char* country;
    const char* code;
    const char* file;
  };
  // For Chinese the country decides: TW has its own file, while HK shares the one of CN. The last
  // two rows keep their own code although the texts come from English.
  for (const Case& c : {Case{"zh", "TW", "zh_TW", "zh_TW.json"}, Case{"zh", "CN", "zh_CN", "zh_CN.json"},
                        Case{"zh", "HK", "zh_CN", "zh_CN.json"}, Case{"de", "DE", "de", "de.json"},
                        Case{"xx", "", "xx", "en.json"}, Case{"eo", "", "eo", "en.json"}}) {
    auto app = Start(c.language, c.country);
    EXPECT_EQ(UseAndroidHelper::GetLanguageStr(), c.code);
    const Json expected = ReadLanguageFile(kLanguages / c.file);
    EXPECT_EQ(LanguageReader::GetText("GameWin", "game03"), expected["GameWin"]["game03"])
        << c.language << c.country;
    // The log names the file for the device's code, even where the texts were taken from en.json.
    EXPECT_TRUE(app->Logged(std::string("Language:  ") + c.code + ".json"));
  }
}

TEST_F(LanguageChoiceTest, AMissingFileIsLoggedOnceAndTheLanguageStaysForTheRun) {
  auto app = Start("xx", "");
  // This first lookup chooses the language, finds no file for it and falls back to English.
  EXPECT_FALSE(LanguageReader::GetText("Home", "home08").empty());
  int missing = 0;
  // Each comparison adds 0 or 1, so this counts the lines that name the file. A second attempt to
  // read it would raise the count above 2.
  for (const std::string& line : app->LogLines()) missing += line.find("xx.json") != std::string::npos;
  EXPECT_EQ(missing, 2) << "the choice and the read error";
  // Changed after the choice was made, so the lookup below must still give the English text.
  app->Locale().language = "de";
  EXPECT_EQ(LanguageReader::GetText("Home", "home08"),
            ReadLanguageFile(kLanguages / "en.json")["Home"]["home08"]);
  // An unknown key gives an empty string.
  EXPECT_EQ(LanguageReader::GetText("Home", "nope"), "");
}

}  // namespace
