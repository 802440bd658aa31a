/*
 * Drives the shell's windows, tips and name lookups on a headless app, stepping frames by hand so
 * that animations can be checked midway and after their end. The fixture builds the app first,
 * then loads the UI packages and adds a MainUI node, through which the tests build windows and
 * show tips. Taps enter through the UiDriver, and results are read from UiRoot's shown windows,
 * the window's own state and the recorded clips.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/SceneManager.h"
#include "platform/UiPackage.h"
#include "platform/UiRoot.h"
#include "platform/UiText.h"
#include "platform/core/RecordingAudio.h"
#include "platform/headless/HeadlessApp.h"
#include "shell/MainUI.h"
#include "shell/SoundManager.h"
#include "shell/TransformHelper.h"
#include "shell/WindowStack.h"
#include "support/UiDriver.h"

namespace {

using namespace Platform;
using namespace Kestrune::Zentavo;
using TestSupport::UiDriver;

class WindowFrameworkTest : public ::testing::Test {
 protected:
  WindowFrameworkTest()
      : app([] {
          HeadlessApp::Options options;
          options.extraAssetRoots = {UI_TEST_ASSETS};
          return options;
        }()),
        ui(app) {
    UiPackage::AddPackage("Main");
    UiPackage::AddPackage("Test");
    mainUI = SceneManager::Get().CreateNode("MainUI")->AddBehaviour<MainUI>();
    mainUI->ChangeSound(true);
  }

  // Counts over the app's whole run, so tests compare running totals: 1 after a show, 2 once the
  // close has begun.
  int WindowSounds() {
    const auto played = app.Audio().PlayedClips();
    return static_cast<int>(
        std::count_if(played.begin(), played.end(), [](const auto& c) { return c.starts_with("3_"); }));
  }
  // Asks the root rather than the window, so it can be checked against IsShowing. Only pointers
  // are compared.
  bool Shown(const UiWindow* window) const {
    const auto shown = UiRoot::Get().ShownWindows();
    return std::find(shown.begin(), shown.end(), window) != shown.end();
  }

  // Must stay declared before ui, which is constructed from it; members are built in this order
  // and destroyed in reverse.
  HeadlessApp app;
  UiDriver ui;
  MainUI* mainUI = nullptr;
};

TEST_F(WindowFrameworkTest, AWindowStaysOnScreenUntilItsCloseAnimationEnds) {
  MyWindow* window = nullptr;
  mainUI->windows->Build(window, "Test", "Dialog");
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(Shown(window)) << "building a window does not show it";
  window->Show();
  EXPECT_TRUE(window->IsShowing());
  EXPECT_EQ(window->Size(), (Vec2{1080, 1920}));
  EXPECT_EQ(WindowSounds(), 1);
  app.Step(20);

  ui.Tap("closeBtn");
  EXPECT_EQ(WindowSounds(), 2) << "the close animation starts with the sound";
  // At 60 steps a second the half-second close takes 30 steps: 25 fall short of it, and the 10
  // below make 35.
  app.Step(25);
  EXPECT_TRUE(Shown(window)) << "aniEnd lasts half a second";
  app.Step(10);
  EXPECT_FALSE(Shown(window));
  EXPECT_FALSE(window->IsShowing());

  window->Show();
  EXPECT_TRUE(Shown(window)) << "a built window is shown again, not rebuilt";
}

TEST_F(WindowFrameworkTest, AWindowShownAgainWhileItClosesStaysOnScreen) {
  MyWindow* window = nullptr;
  mainUI->windows->Build(window, "Test", "Dialog");
  window->Show();
  app.Step(20);
  ui.Tap("closeBtn");
  app.Step(5);
  window->Show();
  // The close had run 5 of its 30 steps, so 60 more go well past the moment it would have ended.
  app.Step(60);
  EXPECT_TRUE(Shown(window)) << "the interrupted close does not hide it when its time is up";
  EXPECT_TRUE(window->IsShowing());
}

TEST_F(WindowFrameworkTest, ANewTipReplacesTheRunningOneAndATipHidesItself) {
  // Looks the label up afresh on each call, so no pointer to a replaced tip is kept.
  const auto tipText = [] { return dynamic_cast<UiText*>(UiDriver::Find("textLabel")); };
  mainUI->ShowTipsWin("first", true);
  app.Step(30);
  ASSERT_NE(tipText(), nullptr);
  EXPECT_EQ(tipText()->Text(), "first");
  mainUI->ShowTipsWin("second", true);
  EXPECT_EQ(tipText()->Text(), "second");
  // Timing carried over from the first tip would stand at 30 + 120 = 150 steps here, past the 140
  // by which a tip is gone.
  app.Step(120);
  EXPECT_NE(tipText(), nullptr) << "the second tip plays its whole animation";
  app.Step(20);
  EXPECT_EQ(tipText(), nullptr) << "and then hides itself";

  mainUI->ShowTipsWin("never shown", false);
  EXPECT_TRUE(UiRoot::Get().ShownWindows().empty());
}

TEST_F(WindowFrameworkTest, TheTipLetsTouchesThroughToTheWindowBelow) {
  MyWindow* window = nullptr;
  mainUI->windows->Build(window, "Test", "Dialog");
  window->Show();
  mainUI->ShowTipsWin("over everything", true);
  app.Step(20);
  ui.Tap("closeBtn");
  app.Step(40);
  EXPECT_FALSE(window->IsShowing());
}

TEST_F(WindowFrameworkTest, FindingAChildByNamePrefersDirectChildrenAndGivesNoneWhenAbsent) {
  auto dialog = UiPackage::CreateObject("Test", "Dialog");
  // "textLabel" lies two levels down, inside "nested"; "closeBtn" is a direct child.
  EXPECT_EQ(TransformHelper::GFindChildByName(dialog.get(), "closeBtn"), dialog->GetChild("closeBtn"));
  EXPECT_EQ(TransformHelper::GFindChildByName(dialog.get(), "textLabel"),
            dialog->GetChildByPath("nested.textLabel"));
  EXPECT_EQ(TransformHelper::GFindChildByName(dialog.get(), "title"),
            dialog->GetChildByPath("closeBtn.title"));
  EXPECT_EQ(TransformHelper::GFindChildByName(dialog.get(), "nobody"), nullptr);
  EXPECT_EQ(TransformHelper::GFindChildByName(dialog->GetChild("dim"), "x"), nullptr) << "not a component";
}

TEST_F(WindowFrameworkTest, GameScreenIsFoundByNameOnlyWhileItIsUnderTheRoot) {
  EXPECT_EQ(MainUI::GetGComponentByName("GamePlay"), nullptr);
  auto screen = UiPackage::CreateObject("Test", "Panel");
  screen->SetName("GamePlay");
  // The root takes ownership; the raw pointer returned is for use only until Dispose.
  UiObject* added = UiRoot::Get().AddChild(std::move(screen));
  EXPECT_EQ(MainUI::GetGComponentByName("GamePlay"), added);
  added->Dispose();
  EXPECT_EQ(MainUI::GetGComponentByName("GamePlay"), nullptr);
}

}  // namespace
