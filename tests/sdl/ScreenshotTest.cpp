/*
 * Renders a test card offscreen with the software renderer and checks the pixels of the captured
 * frame. Some tests sample known points and count coloured pixels, at full and at half size. The
 * last one keeps a single app alive, changes the card step by step and compares what partial
 * redraws left on the output with a full drawing of the same frame. In it, each change is followed
 * by RunFrame and then Present, whose result tells whether anything was drawn.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "platform/UiPackage.h"
#include "platform/UiRoot.h"
#include "platform/UiText.h"
#include "platform/sdl/SdlApp.h"

namespace {

using namespace Platform;

// Starts a new app for each call and lets it go on return, so two calls share no renderer and the
// capture is used after its app is gone. The captured box is in design pixels: a screen 1080 wide
// gives 600 pixels across, one 540 wide gives 300.
SdlApp::Capture RenderCard(Vec2 screen) {
  SdlApp::Options options;
  options.offscreen = true;
  options.windowSize = screen;
  options.extraAssetRoots = {SDL_TEST_ASSETS};
  options.dataDir = std::filesystem::temp_directory_path() / "zentavo-screenshot-test";
  SdlApp app(std::move(options));
  // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function returning
  // void.
  EXPECT_TRUE(app.Ready());
  UiPackage::AddPackage("Shot");
  UiRoot::Get().AddChild(UiPackage::CreateObject("Shot", "Card"));
  app.GetRuntime().RunFrame(1.0 / 60, {});
  return app.CaptureFrame(Rect{0, 0, 600, 360});
}

// Drops the top byte, so that comparisons look at colour alone.
uint32_t Rgb(uint32_t pixel) {
  return pixel & 0xFFFFFF;
}

// How many pixels of a design-pixel box are close to a colour.
int Count(const SdlApp::Capture& shot, Rect box, uint32_t rgb, int tolerance = 40) {
  // Box coordinates index the capture directly, so they match design pixels only for a card
  // rendered at full size, with its corner at the origin.
  int count = 0;
  for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
    for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
      const uint32_t p = shot.At(x, y);
      // Both channels become signed before the subtraction; an unsigned difference would wrap to a
      // huge value when the pixel is darker than the wanted colour.
      const int dr = static_cast<int>((p >> 16) & 0xFF) - static_cast<int>((rgb >> 16) & 0xFF);
      const int dg = static_cast<int>((p >> 8) & 0xFF) - static_cast<int>((rgb >> 8) & 0xFF);
      const int db = static_cast<int>(p & 0xFF) - static_cast<int>(rgb & 0xFF);
      // Adds 1 only when all three channels are within the tolerance. This lets partly blended
      // edge pixels of thin outlines and glyphs count when they are close enough.
      count += std::abs(dr) <= tolerance && std::abs(dg) <= tolerance && std::abs(db) <= tolerance;
    }
  }
  return count;
}

TEST(ScreenshotTest, TheSoftwareRendererDrawsShapesPicturesAndLatinAndChineseTextTheSameEachTime) {
  const SdlApp::Capture first = RenderCard({1080, 1920});
  ASSERT_EQ(first.width, 600);
  ASSERT_EQ(first.height, 360);

  // Exact colours are expected at points well inside a shape or clearly outside it, away from the
  // smoothed edges.
  EXPECT_EQ(Rgb(first.At(120, 80)), 0x3498dbu) << "the shape";
  EXPECT_EQ(Rgb(first.At(10, 10)), 0x24384au) << "the background";
  EXPECT_EQ(Rgb(first.At(320, 80)), 0xff5a5fu) << "the middle of the picture";
  EXPECT_EQ(Rgb(first.At(262, 22)), 0x24384au) << "the picture's transparent corner";
  EXPECT_EQ(Rgb(first.At(500, 80)), 0x2ecc71u) << "the rounded pill";
  EXPECT_EQ(Rgb(first.At(421, 41)), 0x24384au) << "outside the pill's rounded corner";
  EXPECT_GT(Count(first, {420, 40, 160, 80}, 0xffffff), 300) << "the pill's outline";

  const int latin = Count(first, {20, 170, 560, 80}, 0xffffff);
  const int chinese = Count(first, {20, 260, 560, 80}, 0xf6b93b);
  EXPECT_GT(latin, 800) << "the English line is drawn";
  EXPECT_GT(chinese, 800) << "the Chinese line is drawn";
  // The box covers the right part of the Chinese line, so many coloured pixels there would mean
  // that the glyphs are too wide or too many.
  EXPECT_LT(Count(first, {300, 260, 280, 80}, 0xf6b93b), 50) << "five CJK glyphs end near the middle";

  const SdlApp::Capture second = RenderCard({1080, 1920});
  EXPECT_EQ(first.pixels, second.pixels) << "rendering is deterministic";
}

TEST(ScreenshotTest, ASmallerScreenShowsTheSameDesignScaledDown) {
  const SdlApp::Capture half = RenderCard({540, 960});
  ASSERT_EQ(half.width, 300);
  // Half the coordinates used at full size: (120, 80) becomes (60, 40), and (320, 80) becomes
  // (160, 40).
  EXPECT_EQ(Rgb(half.At(60, 40)), 0x3498dbu);
  EXPECT_EQ(Rgb(half.At(160, 40)), 0xff5a5fu);
}

// Frames after the first draw only where their lists differ, and end up as a full drawing would.
TEST(ScreenshotTest, AFrameIsDrawnOnlyWhereItChangedAndShowsWhatAFullDrawingShows) {
  SdlApp::Options options;
  options.offscreen = true;
  options.windowSize = Vec2{540, 960};
  options.extraAssetRoots = {SDL_TEST_ASSETS};
  options.dataDir = std::filesystem::temp_directory_path() / "zentavo-screenshot-test";
  SdlApp app(std::move(options));
  ASSERT_TRUE(app.Ready());
  UiPackage::AddPackage("Shot");
  auto* card = dynamic_cast<UiComponent*>(UiRoot::Get().AddChild(UiPackage::CreateObject("Shot", "Card")));
  ASSERT_NE(card, nullptr);
  app.GetRuntime().RunFrame(1.0 / 60, {});
  // The first frame has nothing before it and must be drawn. The second call follows without a new
  // frame, so it has nothing to do.
  EXPECT_TRUE(app.Present());
  EXPECT_FALSE(app.Present()) << "nothing changed";

  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"a shape moves",
       [card] {
         card->GetChild("box")->SetPosition({60, 180});
       }},
      {"the outlined pill and the picture move",
       [card] {
         card->GetChild("pill")->SetPosition({300, 200});
         card->GetChild("picture")->SetPosition({30, 30});
       }},
      {"the pill moves on",
       [card] {
         // The pill moves by only 10 each way, so its old and new places overlap. The strip it
         // uncovers has to be repainted along with its new place, outline included.
         card->GetChild("pill")->SetPosition({310, 210});
       }},
      {"the pill moves further on",
       [card] {
         card->GetChild("pill")->SetPosition({320, 220});
       }},
      {"a shape goes", [card] { card->GetChild("box")->SetVisible(false); }},
      {"a text changes", [card] { dynamic_cast<UiText*>(card->GetChild("english"))->SetText("Goodbye"); }},
  };
  // The changes add up: each starts from the state the one before left, so their order is part of
  // the test.
  for (const Change& change : changes) {
    change.make();
    app.GetRuntime().RunFrame(1.0 / 60, {});
    EXPECT_TRUE(app.Present()) << change.what;
    // The shown frame is the result of the partial redraws so far; the capture draws the same
    // frame whole. Stale pixels from any earlier step would show up as a difference.
    const SdlApp::Capture shown = app.ShownFrame();
    const SdlApp::Capture full = app.CaptureFrame();
    ASSERT_EQ(shown.pixels.size(), full.pixels.size());
    EXPECT_TRUE(shown.pixels == full.pixels) << change.what;
  }

  // A picture that grows is drawn from a rasterisation at another size, then at its own once it stands.
  card->GetChild("picture")->SetScale({1.3f, 1.3f});
  app.GetRuntime().RunFrame(1.0 / 60, {});
  EXPECT_TRUE(app.Present());
  // Nothing in the card changes between these two frames, yet the second must draw again: the
  // picture now stands still and gets a rasterisation at its own size. Only the third call finds
  // nothing left to draw.
  app.GetRuntime().RunFrame(1.0 / 60, {});
  EXPECT_TRUE(app.Present()) << "drawn again at its own size";
  EXPECT_FALSE(app.Present());
  const SdlApp::Capture shown = app.ShownFrame();
  EXPECT_TRUE(shown.pixels == app.CaptureFrame().pixels);
}

}  // namespace
