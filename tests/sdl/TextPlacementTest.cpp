#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/TextLayout.h"
#include "platform/UiLookup.h"
#include "platform/UiPackage.h"
#include "platform/UiRoot.h"
#include "platform/UiText.h"
#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlFonts.h"

// The windows' texts, laid out in every shipped language with the real fonts, measured against the
// objects beside them and the panel that holds them: a text that fits its own box can still run under
// a button or out of its ribbon when the box is drawn too large.
namespace {

using namespace Platform;
namespace fs = std::filesystem;

const fs::path kLanguages = fs::path(ZENTAVO_ASSETS_DIR) / "LanguageText";

std::vector<std::string> Languages() {
  std::vector<std::string> codes;
  for (const auto& entry : fs::directory_iterator(kLanguages)) codes.push_back(entry.path().stem().string());
  std::sort(codes.begin(), codes.end());
  return codes;
}

Json LanguageFile(const std::string& code) {
  std::ifstream in(kLanguages / (code + ".json"));
  std::stringstream text;
  text << in.rdbuf();
  return Json::parse(text.str());
}

// The text of a section's key with "{0}", "{1}", … replaced by `arguments`.
std::string Text(const Json& language, const std::string& section, const std::string& key,
                 const std::vector<std::string>& arguments) {
  std::string text = language.at(section).at(key).get<std::string>();
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + arguments[i].size()))
      text.replace(at, mark.size(), arguments[i]);
  }
  return text;
}

// A box in design pixels.
struct Box {
  float left, top, right, bottom;
  bool Overlaps(const Box& other, float gap) const {
    return left < other.right + gap && other.left < right + gap && top < other.bottom + gap &&
           other.top < bottom + gap;
  }
  bool Inside(const Box& outer, float margin) const {
    return left >= outer.left + margin && right <= outer.right - margin && top >= outer.top &&
           bottom <= outer.bottom;
  }
};

std::ostream& operator<<(std::ostream& out, const Box& box) {
  return out << "[" << box.left << ", " << box.top << " – " << box.right << ", " << box.bottom << "]";
}

Box BoxOf(const UiObject& object) {
  const Vec2 topLeft = object.LocalToGlobal({0, 0});
  const Vec2 bottomRight = object.LocalToGlobal({object.Width(), object.Height()});
  return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

// Where the glyphs of a text field's laid-out lines fall, in design pixels.
std::optional<Box> InkOf(const UiText& label, FontMetrics& fonts) {
  TextBlock block;
  block.runs = label.Runs();
  block.align = label.align;
  block.verticalAlign = label.verticalAlign;
  block.wrap = label.wrap;
  std::optional<Box> ink;
  for (const TextLayout::Piece& piece :
       TextLayout::Place(block, {0, 0, label.Width(), label.Height()}, 1, fonts)) {
    const Vec2 a = label.LocalToGlobal({piece.box.x, piece.box.y});
    const Vec2 b = label.LocalToGlobal({piece.box.x + piece.box.width, piece.box.y + piece.box.height});
    const Box box{a.x, a.y, b.x, b.y};
    ink = ink ? Box{std::min(ink->left, box.left), std::min(ink->top, box.top),
                    std::max(ink->right, box.right), std::max(ink->bottom, box.bottom)}
              : box;
  }
  return ink;
}

class TextPlacementTest : public ::testing::Test {
 protected:
  TextPlacementTest() {
    SdlApp::Options options;
    options.offscreen = true;
    options.windowSize = Vec2{1080, 1920};
    options.dataDir = fs::temp_directory_path() / ("zentavo-text-placement-" + std::to_string(getpid()));
    app_ = std::make_unique<SdlApp>(std::move(options));
    UiPackage::AddPackage("Main");
  }

  // A component of the main package on the root, as a window shows it.
  UiComponent& Show(const std::string& component) {
    auto object = UiPackage::CreateObject("Main", component);
    EXPECT_TRUE(object) << component;
    return *static_cast<UiComponent*>(UiRoot::Get().AddChild(std::move(object)));
  }

  static UiObject& Child(UiComponent& parent, const std::string& name) {
    UiObject* child = UiLookup::FindUnder(parent, name);
    EXPECT_NE(child, nullptr) << name;
    return *child;
  }

  SdlFonts fonts_;

 private:
  std::unique_ptr<SdlApp> app_;
};

// A text the game puts into a field of a window: the field, its language key and the numbers in it.
struct Placed {
  const char* component;
  const char* label;
  const char* section;
  const char* key;
  std::vector<std::string> arguments;
};

// Titles stand on their ribbon with a margin at both ends, however long the language makes them.
TEST_F(TextPlacementTest, TitlesKeepAMarginInsideTheirRibbonInEveryLanguage) {
  const std::vector<Placed> titles = {
      {"PopUpNoAd", "titleLabel", "CoinWin", "coin05", {}},
      {"PopUpPublic", "titleLabel", "CoinWin", "coin01", {}},
      {"PopUpSetting", "titleLabel", "SettingWin", "setting01", {}},
      {"PopUpPauseGame", "titleLabel", "SettingWin", "setting01", {}},
      {"PopUpRank", "titleLabel", "RankWin", "rank01", {}},
      {"PopUpComment", "titleLabel", "CommentWin", "comment01", {}},
      {"PopUpChestTips", "titleLabel", "Home", "home05", {}},
      {"PopUpChestTips", "titleLabel", "Home", "home01", {}},
      {"PopUpStore", "titleLabel", "StoreWin", "store04", {}},
      {"PopUpRoulette", "timesLabel", "RouletteWin", "roulette02", {"10"}},
      {"PopUpEditName", "titleLabel01", "EditWin", "edit01", {}},
      {"PopUpEditName", "titleLabel02", "EditWin", "edit05", {}},
  };
  constexpr float kMargin = 24;
  for (const std::string& code : Languages()) {
    const Json language = LanguageFile(code);
    for (const Placed& c : titles) {
      UiComponent& window = Show(c.component);
      auto& label = static_cast<UiText&>(Child(window, c.label));
      label.SetMarkup(Text(language, c.section, c.key, c.arguments));
      const std::optional<Box> ink = InkOf(label, fonts_);
      ASSERT_TRUE(ink) << code << " " << c.key;
      const Box ribbon = BoxOf(Child(window, "ribbon"));
      EXPECT_TRUE(ink->Inside(ribbon, kMargin))
          << code << ": " << c.component << "/" << c.label << " " << *ink << " in the ribbon " << ribbon;
      UiRoot::Get().RemoveChild(&window);
    }
  }
}

// A label beside a button never runs under it.
TEST_F(TextPlacementTest, LabelsStayClearOfTheButtonsBesideThemInEveryLanguage) {
  struct Beside {
    Placed text;
    const char* button;
  };
  const std::vector<Beside> cases = {
      {{"StroeListItem02", "nameLabel", "StoreWin", "store02", {"50"}}, "btn"},
      // The name window's tip: the rule, and what a refused name breaks.
      {{"PopUpEditName", "tipdLabel", "EditWin", "edit04", {}}, "btnOk"},
      {{"PopUpEditName", "tipdLabel", "EditWin", "edit09", {"12"}}, "btnOk"},
      {{"PopUpEditName", "tipdLabel", "EditWin", "edit10", {}}, "btnOk"},
      {{"PopUpEditName", "tipdLabel", "EditWin", "edit11", {}}, "btnOk"},
  };
  constexpr float kGap = 16;
  for (const std::string& code : Languages()) {
    const Json language = LanguageFile(code);
    for (const Beside& c : cases) {
      UiComponent& item = Show(c.text.component);
      auto& label = static_cast<UiText&>(Child(item, c.text.label));
      label.SetMarkup(Text(language, c.text.section, c.text.key, c.text.arguments));
      const std::optional<Box> ink = InkOf(label, fonts_);
      ASSERT_TRUE(ink) << code;
      const Box button = BoxOf(Child(item, c.button));
      EXPECT_FALSE(ink->Overlaps(button, kGap))
          << code << ": " << c.text.component << "/" << c.text.label << " " << *ink << " beside " << button;
      UiRoot::Get().RemoveChild(&item);
    }
  }
}

// Every button of a window stands on its panel.
TEST_F(TextPlacementTest, ButtonsStandInsideTheirPanel) {
  struct OnPanel {
    const char* component;
    std::vector<const char*> buttons;
  };
  const std::vector<OnPanel> windows = {
      {"PopUpComment", {"btnComment", "btnNext", "btnLater"}},
      {"PopUpSetting", {"btnContact"}},
      {"PopUpPauseGame", {"btnContact", "btnHomePage", "btnLevelList"}},
      {"PopUpDaily", {"btnAd", "btnReward", "btnContinue"}},
      {"PopUpTask", {"btnReward"}},
      {"PopUpRoulette", {"btnStart"}},
      {"PopUpEditName", {"btnOk"}},
      {"PopUpNoAd", {"btnOk"}},
      {"PopUpPublic", {"btnOk"}},
      {"PopUpGameOver", {"btnAd", "btnContinue"}},
      {"PopUpRank", {"n44"}},
  };
  for (const OnPanel& w : windows) {
    UiComponent& window = Show(w.component);
    const Box panel = BoxOf(Child(window, "panel"));
    for (const char* name : w.buttons) {
      const Box button = BoxOf(Child(window, name));
      EXPECT_TRUE(button.Inside(panel, 0)) << w.component << "/" << name << " " << button << " on " << panel;
    }
    UiRoot::Get().RemoveChild(&window);
  }
}

}  // namespace
