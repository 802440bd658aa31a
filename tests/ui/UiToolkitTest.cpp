/*
 * Checks the UI toolkit on the headless backend against a small package of test components. A
 * fixture test gets a fresh app, shows a component on the root, acts on it through its own methods
 * or through simulated taps, drags and typing, and steps frames when time has to pass. Expected
 * places, sizes and times come from the component files together with a clock of 60 frames a
 * second, so a change to either means changing the numbers here. The last test builds its own app
 * and runs one page and one window through a series of screen sizes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/UiButton.h"
#include "platform/UiController.h"
#include "platform/UiGraph.h"
#include "platform/UiList.h"
#include "platform/UiPackage.h"
#include "platform/UiProgressBar.h"
#include "platform/UiRoot.h"
#include "platform/UiText.h"
#include "platform/UiTransition.h"
#include "platform/UiWindow.h"
#include "platform/headless/HeadlessApp.h"
#include "support/UiDriver.h"

namespace {

using namespace Platform;
using TestSupport::UiDriver;

HeadlessApp::Options WithTestPackage() {
  HeadlessApp::Options options;
  options.extraAssetRoots = {UI_TEST_ASSETS};
  return options;
}

// Members are built in order of declaration, so `app` has to stay above `ui`, which is made from
// it. The package is loaded in the constructor's body, once the backend is running. EXPECT is used
// there because ASSERT cannot be used in a constructor.
class UiToolkitTest : public ::testing::Test {
 protected:
  UiToolkitTest() : app(WithTestPackage()), ui(app) { EXPECT_TRUE(UiPackage::AddPackage("Test")); }

  // The root takes over the new object, and the pointer handed back does not own it. It is null
  // when the component is not a T, which the tests that ask for a subtype check or rely on.
  template <class T = UiComponent>
  T* Show(const char* component) {
    auto object = UiPackage::CreateObject("Test", component);
    EXPECT_NE(object, nullptr) << component;
    return dynamic_cast<T*>(UiRoot::Get().AddChild(std::move(object)));
  }

  HeadlessApp app;
  UiDriver ui;
};

TEST_F(UiToolkitTest, ChildrenAreFoundByNameAndByPath) {
  UiComponent* panel = Show("Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->Name(), "Panel");
  auto* first = dynamic_cast<UiText*>(panel->GetChildByPath("infoNode.textLabel"));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Text(), "first textLabel");
  // Two children share the name textLabel. A plain name finds the panel's direct child, while the
  // path above goes into infoNode first and finds the other.
  EXPECT_EQ(dynamic_cast<UiText*>(panel->GetChild("textLabel"))->Text(), "second textLabel");
  EXPECT_NE(panel->GetChildByPath("infoNode.deep.target"), nullptr);
  EXPECT_EQ(panel->GetChildByPath("infoNode.nothing"), nullptr);
  EXPECT_EQ(panel->GetChildByPath("textLabel.more"), nullptr) << "a text has no children";
  EXPECT_EQ(UiDriver::Find("target"), panel->GetChildByPath("infoNode.deep.target")) << "depth first";
}

TEST_F(UiToolkitTest, ControllerPagesShowHideAndPlaceChildren) {
  UiComponent* panel = Show("Panel");
  UiObject* badge = panel->GetChild("badge");
  UiController* c1 = panel->GetController("c1");
  EXPECT_FALSE(badge->Visible()) << "page 0 does not show it";
  struct Case {
    int page;
    bool visible;
    Vec2 position;
  };
  // Page 0 comes last: the badge is hidden again, yet its position is still the one page 2 gave
  // it.
  for (const Case& c : {Case{1, true, {20, 30}}, Case{2, true, {200, 300}}, Case{0, false, {200, 300}}}) {
    c1->SetSelectedIndex(c.page);
    EXPECT_EQ(badge->Visible(), c.visible) << "page " << c.page;
    EXPECT_EQ(badge->Position(), c.position) << "page " << c.page;
  }
  int changes = 0;
  c1->onChanged.Add([&] { ++changes; });
  c1->SetSelectedPage("b");
  c1->SetSelectedPage("b");
  // The loop left the controller on page 0, so the first call for "b" is a change to index 1. The
  // second asks for the page already selected, and index 7 leaves the selection as it is, which
  // makes one change in all.
  c1->SetSelectedIndex(7);
  EXPECT_EQ(c1->SelectedIndex(), 1);
  EXPECT_EQ(changes, 1);
}

TEST_F(UiToolkitTest, TransitionHookFiresOnceAtItsTimeAndTheCompletionRuns) {
  UiComponent* panel = Show("Panel");
  UiTransition* ani = panel->GetTransition("ani");
  std::vector<int> hookFrames;
  int completions = 0;
  const auto start = Time::FrameCount();
  // Frames are counted from just before the play, so the recorded number is the hook's delay in
  // frames.
  ani->SetHook("mid", [&] { hookFrames.push_back(static_cast<int>(Time::FrameCount() - start)); });
  ani->Play([&] { ++completions; });
  EXPECT_TRUE(ani->Playing());
  EXPECT_FLOAT_EQ(panel->GetChild("badge")->Alpha(), 0) << "the first value applies at once";
  app.Step(15);
  EXPECT_NEAR(panel->GetChild("infoNode")->X(), 50, 1e-3) << "the move starts at 0.25 s";
  // These 15 frames bring the count to 30, which is 0.5 s and the hook's time. The move is then
  // halfway from 50 to 150.
  app.Step(15);
  EXPECT_EQ(hookFrames, std::vector<int>{30});
  EXPECT_NEAR(panel->GetChild("infoNode")->X(), 100, 0.5);
  // 70 frames have now run, past the end of the transition: each value rests at its last one, and
  // the hook has not fired again.
  app.Step(40);
  EXPECT_EQ(hookFrames.size(), 1u);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(ani->Playing());
  EXPECT_FLOAT_EQ(panel->GetChild("badge")->Alpha(), 1);
  EXPECT_FLOAT_EQ(panel->GetChild("infoNode")->X(), 150);

  // The hook set before the first play is still in place for the second one.
  ani->Play();
  app.Step(61);
  EXPECT_EQ(hookFrames.size(), 2u) << "once per play";
}

TEST_F(UiToolkitTest, LoopingPlayRepeatsUntilStoppedAndStopCanJumpToTheEnd) {
  UiComponent* panel = Show("Panel");
  UiTransition* pulse = panel->GetTransition("pulse");
  int beats = 0;
  int completions = 0;
  pulse->SetHook("beat", [&] { ++beats; });
  pulse->Play([&] { ++completions; }, -1);
  // 130 frames are four whole rounds of 30 and 10 frames of a fifth, whose beat is not yet due.
  app.Step(30 * 4 + 10);
  EXPECT_EQ(beats, 4) << "the hook fires in every round";
  EXPECT_TRUE(pulse->Playing());
  // The first argument jumps to the end state, the second says whether the completion runs.
  pulse->Stop(true, false);
  EXPECT_FALSE(pulse->Playing());
  EXPECT_EQ(completions, 0);
  EXPECT_NEAR(panel->GetChild("bg")->Scale().x, 1.1f, 1e-5) << "at its end state";

  UiTransition* ani = panel->GetTransition("ani");
  ani->Play([&] { ++completions; });
  // After 5 frames infoNode has not begun to move, as its move starts at frame 15, so the 150
  // expected below can come only from the jump to the end.
  app.Step(5);
  ani->Stop(true, true);
  EXPECT_EQ(completions, 1) << "stopping with the callback runs the completion";
  EXPECT_FLOAT_EQ(panel->GetChild("infoNode")->X(), 150);
}

TEST_F(UiToolkitTest, ListScrollsWithEventsAndKnowsItsFirstItemInView) {
  auto* list = dynamic_cast<UiList*>(Show("ListHost")->GetChild("list"));
  ASSERT_NE(list, nullptr);
  // Each row is 100 high, so 20 rows make 2000. The view shows 400 of it, which leaves the 1600 of
  // scrolling expected below.
  for (int i = 0; i < 20; ++i)
    dynamic_cast<UiButton*>(list->AddItemFromPool())->SetTitle(std::to_string(i + 1));
  int scrolls = 0;
  int ends = 0;
  list->onScroll.Add([&] { ++scrolls; });
  list->onScrollEnd.Add([&] { ++ends; });
  EXPECT_EQ(list->GetFirstChildInView(), 0);
  EXPECT_FLOAT_EQ(list->MaxScroll(), 1600);

  list->ScrollToView(8, true);
  std::vector<int> firsts;
  // The first row in view is sampled on each frame, because a list that jumped straight to row 8
  // would end in the same place.
  for (int frame = 0; frame < 30; ++frame) {
    app.Step();
    firsts.push_back(list->GetFirstChildInView());
  }
  EXPECT_GT(scrolls, 5);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(firsts.back(), 8);
  EXPECT_TRUE(std::is_sorted(firsts.begin(), firsts.end())) << "the first item in view only advances";
  EXPECT_GT(std::count_if(firsts.begin(), firsts.end(), [](int f) { return f > 0 && f < 8; }), 0)
      << "it passes the items in between during the animation";
  // The container moves against the scroll position: row 8 at the top is 8 * 100 = 800 of
  // scrolling, so it sits at -800.
  EXPECT_FLOAT_EQ(list->ContainerPosition().y, -800);

  // Without animation the position changes at once, with no frame in between. Row 19 at the top
  // would need 1900, so the list stops at 1600 with row 16 first.
  list->ScrollToView(19, false);
  EXPECT_FLOAT_EQ(list->ScrollPosition(), 1600) << "as far as the list goes";
  EXPECT_EQ(list->GetFirstChildInView(), 16);
}

TEST_F(UiToolkitTest, DraggingAListScrollsItAndAClickOnARowNamesTheRow) {
  auto* list = dynamic_cast<UiList*>(Show("ListHost")->GetChild("list"));
  for (int i = 0; i < 20; ++i) list->AddItemFromPool();
  UiObject* clicked = nullptr;
  int rowClicks = 0;
  list->onClickItem.Add([&](UiEventContext& c) { clicked = c.data; });
  dynamic_cast<UiButton*>(list->GetChildAt(2))->onClick.Add([&] { ++rowClicks; });
  // The list starts at y = 100 on the screen, so this is 250 down its content: row 2, which spans
  // 200 to 300.
  ui.TapAtDesign({200, 100 + 250});
  EXPECT_EQ(clicked, list->GetChildAt(2));
  EXPECT_EQ(rowClicks, 1);

  // Cleared so that a click wrongly raised by the drag would show.
  clicked = nullptr;
  int ends = 0;
  list->onScrollEnd.Add([&] { ++ends; });
  // The finger goes up 300 in 10 steps, fast enough for the list to keep moving after the release.
  ui.DragDesign({200, 450}, {200, 150}, 10);
  EXPECT_EQ(clicked, nullptr) << "a drag is no click";
  EXPECT_GE(list->ScrollPosition(), 299) << "the list followed the finger";
  app.Step(30);
  const float settled = list->ScrollPosition();
  EXPECT_GT(settled, 300) << "a quick flick coasts on";
  EXPECT_EQ(ends, 1);
  // Ten more frames without movement show that the scroll end reported above was really the end.
  app.Step(10);
  EXPECT_EQ(list->ScrollPosition(), settled);

  // Pulling down by 100 scrolls back by 100, and 50 steps are slow enough that no coasting
  // follows.
  ui.DragDesign({200, 150}, {200, 250}, 50);
  app.Step(30);
  EXPECT_NEAR(list->ScrollPosition(), settled - 100, 1) << "a slow drag stops where the finger stops";
  EXPECT_EQ(ends, 2);
}

TEST_F(UiToolkitTest, AnUntouchableObjectLetsAClickThroughToTheObjectBelow) {
  UiComponent* stack = Show("Stack");
  int below = 0;
  int onTop = 0;
  stack->GetChildAs<UiButton>("below")->onClick.Add([&] { ++below; });
  stack->GetChildAs<UiButton>("onTop")->onClick.Add([&] { ++onTop; });
  // The driver taps the place where the named button is, and whatever lies on top there decides
  // who gets the click.
  ui.Tap("below");
  EXPECT_EQ(below, 1) << "the untouchable cover passes the click on";
  ui.Tap("onTop");
  EXPECT_EQ(onTop, 0) << "the touchable shield takes it";
  // The same tap is repeated with just the shield's touchable flag changed, so the flag alone
  // explains the new result.
  stack->GetChild("shield")->SetTouchable(false);
  ui.Tap("onTop");
  EXPECT_EQ(onTop, 1);
  stack->GetChildAs<UiButton>("below")->SetEnabled(false);
  ui.Tap("below");
  EXPECT_EQ(below, 1) << "a disabled button takes no click";
}

TEST_F(UiToolkitTest, AMalformedComponentIsReportedWithItsFileAndNeverCrashes) {
  struct Case {
    const char* component;
    const char* message;
  };
  // The three ways for a whole component to fail are a file that is not JSON, nesting that goes
  // too deep and a missing file. Each gives null and a log line.
  for (const Case& c :
       {Case{"NotJson", "(UI/Test/NotJson.json): is not valid JSON"}, Case{"SelfNesting", "nest too deep"},
        Case{"Missing", "component Missing (UI/Test/Missing.json): not found"}}) {
    // The log is cleared for each case, so that a line from the case before cannot satisfy the
    // check.
    app.ClearLog();
    EXPECT_EQ(UiPackage::CreateObject("Test", c.component), nullptr) << c.component;
    EXPECT_TRUE(app.Logged(c.message))
        << c.component << ": " << (app.LogLines().empty() ? "" : app.LogLines().back());
  }
  EXPECT_FALSE(UiPackage::AddPackage("NoSuchPackage"));

  // A member of the wrong shape is one log line naming the file, the child and the member, and reads
  // as missing: the component is built all the same.
  app.ClearLog();
  const auto broken = UiPackage::CreateObject("Test", "Broken");
  ASSERT_NE(broken, nullptr);
  EXPECT_NE(broken->GetChild("fine"), nullptr);
  ASSERT_NE(broken->GetChild("badPosition"), nullptr);
  // The malformed position falls back to 0,0, and its sibling "fine" is built as usual.
  EXPECT_EQ(broken->GetChild("badPosition")->Position(), (Vec2{0, 0}));
  EXPECT_TRUE(app.Logged(
      "UI package Test, component Broken (UI/Test/Broken.json), child \"badPosition\": \"xy\" must be"))
      << (app.LogLines().empty() ? "" : app.LogLines().back());
}

TEST_F(UiToolkitTest, TextFromOutsideIsShownLiterallyAndOurMarkupIsApplied) {
  UiText text;
  text.fontSize = 44;
  // SetText does not interpret tags: brackets and the picture tag stay as characters of a single
  // run.
  text.SetText("[size=80]Ana[/size] <img src='ui://Test/x'/>");
  ASSERT_EQ(text.Runs().size(), 1u);
  EXPECT_EQ(text.Runs()[0].text, "[size=80]Ana[/size] <img src='ui://Test/x'/>");

  // SetMarkup cuts the text into runs by size. The tags leave no characters behind, and text
  // outside them takes the font size of the object, 44.
  text.SetMarkup("Level [size=80]12[/size]");
  const auto runs = text.Runs();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, "Level ");
  EXPECT_FLOAT_EQ(runs[0].fontSize, 44);
  EXPECT_EQ(runs[1].text, "12");
  EXPECT_FLOAT_EQ(runs[1].fontSize, 80);
}

TEST_F(UiToolkitTest, MarkupSizesPastTheirRangeAreIgnored) {
  UiText text;
  text.fontSize = 44;
  // Three bad sizes at once: an exponent form far too large, a width too large and a negative
  // height. Each is dropped on its own and 44 takes its place.
  text.SetMarkup("[size=1e9]A[/size] <img src='ui://Test/x' width='100000' height='-5'/>");
  const auto runs = text.Runs();
  ASSERT_GE(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, "[size=1e9]A") << "a size past the range is no markup";
  EXPECT_FLOAT_EQ(runs[0].fontSize, 44);
  EXPECT_FLOAT_EQ(runs.back().imageSize.x, 44) << "the picture takes the font size";
  EXPECT_FLOAT_EQ(runs.back().imageSize.y, 44);
}

TEST_F(UiToolkitTest, MarkupSizesReadAsDecimalNumbers) {
  struct Case {
    const char* size;
    float expected;  // 0: no markup
  };
  // The limits show in the pairs: 1000 is accepted and 1000.5 refused, and a leading point needs a
  // digit after it, so ".5" is a size and "." is not.
  for (const Case& c : {Case{"62.5", 62.5f}, Case{"1000", 1000}, Case{".5", 0.5f}, Case{"1000.5", 0},
                        Case{"1.2.3", 0}, Case{"-4", 0}, Case{".", 0}, Case{"4x", 0}}) {
    UiText text;
    text.fontSize = 44;
    text.SetMarkup(std::string("[size=") + c.size + "]A[/size]");
    const auto runs = text.Runs();
    ASSERT_EQ(runs.size(), 1u) << c.size;
    EXPECT_FLOAT_EQ(runs[0].fontSize, c.expected ? c.expected : 44) << c.size;
    // When the size is refused, the opening tag stays as text but the closing one is still
    // swallowed: "4x" gives "[size=4x]A".
    EXPECT_EQ(runs[0].text, c.expected ? "A" : std::string("[size=") + c.size + "]A") << c.size;
  }
}

TEST_F(UiToolkitTest, CheckButtonFlipsOnEachClickAndReportsTheChange) {
  UiComponent* stack = Show("Stack");
  auto* button = stack->GetChildAs<UiButton>("below");
  button->mode = UiButton::Mode::Check;
  std::vector<bool> changes;
  button->onChanged.Add([&] { changes.push_back(button->Selected()); });
  // The button starts selected, so the first tap turns it off and the second on again, which gives
  // false and then true.
  button->SetSelected(true);
  EXPECT_TRUE(changes.empty()) << "code setting the state is no change by the player";
  ui.Tap("below");
  ui.Tap("below");
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  EXPECT_EQ(button->GetController("button")->SelectedIndex(), 2) << "the selected look";
}

TEST_F(UiToolkitTest, ATappedTextInputTakesTheTypedTextAndReportsEachChange) {
  UiComponent* form = Show("Form");
  auto* input = form->GetChildAs<UiTextInput>("nameInput");
  std::vector<std::string> seen;
  input->onChanged.Add([&] { seen.push_back(input->Text()); });
  UiRoot::Get().TypeText("lost");
  EXPECT_TRUE(seen.empty()) << "nothing is typed into an input without the focus";
  ui.Tap("nameInput");
  EXPECT_TRUE(input->Focused());
  UiRoot::Get().TypeText("Añ");
  // Three characters are typed but two fit beside the two already there, so the input holds
  // "Añ日本". The limit counts characters, not bytes, and one call to TypeText reports one change.
  UiRoot::Get().TypeText("日本語");
  // Backspace takes off a whole character, although 本 is three bytes long in UTF-8.
  UiRoot::Get().TypeBackspace();
  EXPECT_EQ(seen, (std::vector<std::string>{"Añ", "Añ日本", "Añ日"}))
      << "four characters at most, cut between characters";
  // A tap away from the input takes the focus from it.
  ui.TapAtDesign({900, 1800});
  EXPECT_FALSE(input->Focused());
}

TEST_F(UiToolkitTest, AnInputThatGaveUpTheKeyboardTakesNoMoreTextUntilTappedAgain) {
  UiComponent* form = Show("Form");
  auto* input = form->GetChildAs<UiTextInput>("nameInput");
  ui.Tap("nameInput");
  UiRoot::Get().TypeText("ab");
  // Giving up the focus keeps the text; the typing and the backspace that follow have no input to
  // go to.
  UiRoot::Get().ReleaseFocus();
  EXPECT_FALSE(input->Focused());
  EXPECT_EQ(UiRoot::Get().FocusedInput(), nullptr);
  UiRoot::Get().TypeText("c");
  UiRoot::Get().TypeBackspace();
  EXPECT_EQ(input->Text(), "ab");
  ui.Tap("nameInput");
  EXPECT_EQ(UiRoot::Get().FocusedInput(), input);
  // The edit goes on from the kept "ab", so one backspace leaves "a".
  UiRoot::Get().TypeBackspace();
  EXPECT_EQ(input->Text(), "a");
}

TEST_F(UiToolkitTest, AProgressBarShowsItsShareAndTweensToAValue) {
  auto* bar = Show("Form")->GetChildAs<UiProgressBar>("bar");
  ASSERT_NE(bar, nullptr);
  // The full width is 500, so 5 of 20 is a quarter of it, 125.
  EXPECT_FLOAT_EQ(bar->GetChild("bar")->Width(), 125) << "5 of 20";
  EXPECT_EQ(bar->GetChildAs<UiText>("title")->Text(), "5/20");
  bar->TweenValue(15, 0.5f);
  // The tween from 5 to 15 takes 0.5 s, or 30 frames, so 15 frames bring it halfway, to 10.
  app.Step(15);
  EXPECT_NEAR(bar->Value(), 10, 0.2);
  // 31 frames in all, one past the end, so the value must now be exactly 15.
  app.Step(16);
  EXPECT_DOUBLE_EQ(bar->Value(), 15);
  EXPECT_FLOAT_EQ(bar->GetChild("bar")->Width(), 375);
  // 40 of 20 would be a width of 1000; the bar stops at 500.
  bar->SetValue(40);
  EXPECT_FLOAT_EQ(bar->GetChild("bar")->Width(), 500) << "never past the full width";
}

TEST_F(UiToolkitTest, AFoldingListLeavesNoGapForHiddenItemsAndCanBeEmptied) {
  auto* list = Show("Form")->GetChildAs<UiList>("folded");
  for (int i = 0; i < 3; ++i) list->AddItemFromPool();
  list->GetChildAt(1)->SetVisible(false);
  list->Relayout();
  // Rows are 100 high, so the third would stand at 200 if the hidden one still took up room.
  EXPECT_FLOAT_EQ(list->GetChildAt(2)->Y(), 100) << "the third row takes the hidden one's place";
  list->RemoveChildren();
  EXPECT_EQ(list->NumChildren(), 0u);
  // A frame must still run with the list empty.
  app.Step();
}

// A page and a window over it that cover the screen, on screens of every shape the game takes and on
// one beyond: the backgrounds reach the screen's edges, the content stays in the centred design area,
// the tab follows the bottom edge and takes taps there, and the window takes every tap on the screen.
TEST(ScreenAnchorTest, ObjectsFollowTheScreensEdgesAsTheScreenChanges) {
  HeadlessApp app(WithTestPackage());
  ASSERT_TRUE(UiPackage::AddPackage("Test"));
  UiDriver ui(app);
  auto* page = static_cast<UiComponent*>(UiRoot::Get().AddChild(UiPackage::CreateObject("Test", "Screen")));
  page->MakeFullScreen();
  auto* window = UiRoot::Get().CreateWindow<UiWindow>();
  window->SetContentPane(UiPackage::CreateObject("Test", "Screen"));
  window->MakeFullScreen();
  // The window shows a second copy of the page's component. With its own tab hidden, it is the
  // window itself that stops a tap at that place.
  window->ContentPane()->GetChild("tab")->SetVisible(false);
  const UiObject& bg = *page->GetChild("bg");
  const UiObject& dim = *window->ContentPane()->GetChild("bg");
  const UiObject& panel = *page->GetChild("panel");
  auto& tab = *page->GetChildAs<UiButton>("tab");
  int taps = 0;
  tab.onClick.Add([&] { ++taps; });
  const auto expectAt = [](Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
  };

  // The screen's size is in pixels; the area is in design units, where the design area is 1080 by
  // 1920 with its corner at 0,0.
  struct Case {
    const char* screen;
    Vec2 size;
    Rect area;
  };
  // The design area is fitted whole and the spare room split evenly. 360 by 840 has a scale of
  // 1/3, so it is 2520 high, 600 spare, and starts at -300. 1280 by 800 has a scale of 800/1920,
  // so it is 3072 wide, 1992 spare, and starts at -996. Past 9:21 the area stays at 2520. The
  // first shape returns at the end to show that everything shrinks back.
  for (const Case& c :
       {Case{"9:16", {540, 960}, {0, 0, 1080, 1920}}, Case{"9:19.5", {1080, 2340}, {0, -210, 1080, 2340}},
        Case{"9:21", {360, 840}, {0, -300, 1080, 2520}},
        Case{"taller than 9:21", {1080, 2800}, {0, -300, 1080, 2520}},
        Case{"a wide window", {1280, 800}, {-996, 0, 3072, 1920}},
        Case{"9:16 again", {1080, 1920}, {0, 0, 1080, 1920}}}) {
    SCOPED_TRACE(c.screen);
    app.GetRuntime().SetScreenSize(c.size);
    const Rect area = Screen::Area();
    expectAt({area.x, area.y}, {c.area.x, c.area.y}, "the area's corner");
    expectAt({area.width, area.height}, {c.area.width, c.area.height}, "the area's size");
    expectAt(UiRoot::Get().Size(), {area.width, area.height}, "the root's size");
    const Vec2 topLeft{area.x, area.y}, bottomRight{area.x + area.width, area.y + area.height};
    // The window is not showing at this point in any round, so its dim has to follow the new size
    // while hidden.
    for (const UiObject* cover : {&bg, &dim}) {
      expectAt(cover->LocalToGlobal({0, 0}), topLeft, cover == &bg ? "the background" : "the dim");
      expectAt(cover->LocalToGlobal(cover->Size()), bottomRight, cover == &bg ? "the background" : "the dim");
    }
    expectAt(panel.LocalToGlobal({0, 0}), {140, 600}, "the content");
    // The tab keeps its left edge at 440 and moves just with the bottom edge: on 9:19.5 that is
    // -210 + 2340 = 2130.
    expectAt(tab.LocalToGlobal({0, tab.Height()}), {440, bottomRight.y}, "the tab's bottom");

    const int before = taps;
    ui.Tap(tab);
    EXPECT_EQ(taps, before + 1) << "the tab takes a tap where it shows";
    window->Show();
    app.Step();
    // A point one unit inside the area's corner; on the tall and wide screens it lies outside the
    // design area.
    EXPECT_EQ(UiRoot::Get().HitTestGlobal(topLeft + Vec2{1, 1}), window) << "the window covers the corner";
    ui.Tap(tab);
    EXPECT_EQ(taps, before + 1) << "the window takes the tap over the tab";
    // Hidden again before the next round, whose first tap has to reach the page's tab.
    window->HideImmediately();
  }
}

}  // namespace
