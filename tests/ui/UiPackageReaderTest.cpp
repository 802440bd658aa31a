/*
 * Feeds damaged component files to the UI package reader and checks what it logs and what it
 * builds. For each case the fixture writes a small package into a temporary folder: a sound
 * Item.json and the damaged Case.json. The test then starts a headless app on that folder, adds
 * the package, creates the component and looks for the expected log line. Depending on the case,
 * the component must be refused or be built with a fallback in place of the bad value.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/UiButton.h"
#include "platform/UiController.h"
#include "platform/UiGraph.h"
#include "platform/UiList.h"
#include "platform/UiPackage.h"
#include "platform/UiText.h"
#include "platform/headless/HeadlessApp.h"

namespace {

using namespace Platform;
namespace fs = std::filesystem;

// One damaged component file of package "Damaged", the log line it gives, and what the component
// holds in place of the damaged value; no check means the component is refused.
struct Case {
  // Becomes the test's name through the generator at the end of the suite, so it must be unique
  // and made of letters, digits or underscores, as GoogleTest demands.
  const char* name;
  std::string json;
  // Appended to the fixed start of the log line, which names package, component and file. It
  // therefore begins with a colon, or with a comma where the reader goes on to name the child.
  const char* line;
  std::function<void(UiComponent&)> check;
};

class UiPackageReaderTest : public ::testing::TestWithParam<Case> {
 protected:
  // The process id keeps test processes running at the same time out of each other's folder. Cases
  // within one process reuse the path, which the destructor clears after each.
  UiPackageReaderTest()
      : root_(fs::temp_directory_path() / ("zentavo-ui-reader-" + std::to_string(::getpid()))) {
    fs::create_directories(root_ / "UI/Damaged");
    // Item is the intact component that the override cases nest: its controller "c" has pages 0
    // and 1 and no "d". The temporary stream closes at the end of the statement, so the file is
    // complete before the test reads it.
    std::ofstream(root_ / "UI/Damaged/Item.json")
        << R"({"size": [10, 10], "controllers": [{"name": "c", "pages": ["a", "b"]}]})";
    std::ofstream(root_ / "UI/Damaged/Case.json") << GetParam().json;
  }
  ~UiPackageReaderTest() override { fs::remove_all(root_); }

  fs::path root_;
};

TEST_P(UiPackageReaderTest, ADamagedValueIsOneLogLineNamingTheFileAndMember) {
  const Case& c = GetParam();
  HeadlessApp::Options options;
  // The root must be in the options before the app is made and the package added, since the
  // package lies in the temporary folder.
  options.extraAssetRoots = {root_};
  HeadlessApp app(std::move(options));
  ASSERT_TRUE(UiPackage::AddPackage("Damaged"));
  const auto component = UiPackage::CreateObject("Damaged", "Case");
  EXPECT_TRUE(app.Logged(std::string("UI package Damaged, component Case (UI/Damaged/Case.json)") + c.line))
      << (app.LogLines().empty() ? "" : app.LogLines().back());
  if (c.check) {
    // Fatal on purpose, as the check dereferences the component.
    ASSERT_NE(component, nullptr);
    c.check(*component);
  } else {
    EXPECT_EQ(component, nullptr);
  }
}

// Nested(2) gives "[[]]", which is valid JSON, so depth is the one thing wrong with it.
std::string Nested(int depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

// Out-of-range numbers and wrong types give a log line and a fallback, and the component is still
// built. Cases with a null check expect no component at all: nesting past the limit, an override
// for a controller that Item lacks, and a src whose part after the first slash, "../../x", is no
// component name.
INSTANTIATE_TEST_SUITE_P(
    Components, UiPackageReaderTest,
    ::testing::Values(
        Case{"DeepChildren", R"({"children": )" + Nested(100000) + "}", ": nests deeper than 64 levels",
             nullptr},
        Case{"ChildrenNoList", R"({"children": {"type": "text"}})",
             ": \"children\" must be an array; it is read as missing",
             [](UiComponent& c) { EXPECT_EQ(c.NumChildren(), 0); }},
        Case{"SizeHuge", R"({"size": [1e9, 5]})", ": \"size\" must be [x, y] of numbers from 0 to 8192",
             [](UiComponent& c) {
               // One bad number drops the pair: the valid 5 is not kept beside the refused 1e9.
               EXPECT_EQ(c.Size(), (Vec2{0, 0}));
             }},
        Case{"SizeNegative", R"({"size": [-5, 5]})", ": \"size\" must be [x, y] of numbers from 0 to 8192",
             [](UiComponent& c) {
               // The same at the lower bound, where -5 falls below 0.
               EXPECT_EQ(c.Size(), (Vec2{0, 0}));
             }},
        Case{"MaxLengthNegative", R"({"children": [{"type": "input", "name": "in", "maxLength": -1}]})",
             ", child \"in\": \"maxLength\" must be an integer from 0 to 100000",
             [](UiComponent& c) { EXPECT_EQ(c.GetChildAs<UiTextInput>("in")->maxLength, 0u); }},
        Case{"ColumnsAString", R"({"children": [{"type": "list", "name": "l", "columns": "two"}]})",
             ", child \"l\": \"columns\" must be an integer from 1 to 1000",
             [](UiComponent& c) { EXPECT_EQ(c.GetChildAs<UiList>("l")->columns, 1); }},
        Case{"FontSizeHuge", R"({"children": [{"type": "text", "name": "t", "fontSize": 1e30}]})",
             ", child \"t\": \"fontSize\" must be a number from 0 to 1000",
             [](UiComponent& c) { EXPECT_GT(c.GetChildAs<UiText>("t")->fontSize, 0); }},
        Case{"ColorANumber", R"({"children": [{"type": "text", "name": "t", "color": 5}]})",
             ", child \"t\": \"color\" must be a string",
             [](UiComponent& c) { EXPECT_NE(c.GetChild("t"), nullptr); }},
        Case{"VisibleAString", R"({"children": [{"type": "text", "name": "t", "visible": "no"}]})",
             ", child \"t\": \"visible\" must be true or false",
             [](UiComponent& c) { EXPECT_TRUE(c.GetChild("t")->Visible()); }},
        Case{"SelectedPageAWord", R"({"controllers": [{"name": "c", "pages": ["a", "b"], "selected": "b"}]})",
             ": \"selected\" must be an integer from 0 to 1000",
             [](UiComponent& c) { EXPECT_EQ(c.GetController("c")->SelectedIndex(), 0); }},
        Case{"GearPageAWord",
             R"({"controllers": [{"name": "c", "pages": ["a", "b"]}],
                 "children": [{"type": "text", "name": "t", "gears": [{"controller": "c", "xy": {"one": [1, 2]}}]}]})",
             ", child \"t\": a gear's \"xy\" page \"one\" must be a page number",
             [](UiComponent& c) { EXPECT_TRUE(c.GetChild("t")->Gears().front().positions.empty()); }},
        Case{"OverriddenPageAString",
             R"({"children": [{"type": "component", "name": "i", "src": "Item", "pages": {"c": "x"}}]})",
             ", child \"i\": page of \"c\" must be an integer from 0 to 1000",
             [](UiComponent& c) {
               // "x" is no page number, so the nested Item stays on its first page.
               EXPECT_EQ(c.GetChildAs<UiComponent>("i")->GetController("c")->SelectedIndex(), 0);
             }},
        Case{"OverriddenControllerMissing",
             R"({"children": [{"type": "component", "name": "i", "src": "Item", "pages": {"d": 1}}]})",
             ": child \"i\": no controller \"d\" to set", nullptr},
        Case{"ComponentNameAPath",
             R"({"children": [{"type": "component", "name": "i", "src": "Damaged/../../x"}]})",
             ": child \"i\": no component name \"../../x\"", nullptr}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
