#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/UiGraph.h"
#include "platform/UiPackage.h"
#include "platform/UiRoot.h"
#include "platform/sdl/SdlApp.h"
#include "shell/AfterLevelSequence.h"

// A guide's dark mask, drawn by the software renderer at window sizes whose scale does not divide the
// design evenly: every pixel outside the opening shows the same dark colour, so no light seam runs
// along the opening's edges, and every pixel inside shows what lies under the mask.
namespace {

using namespace Platform;
namespace fs = std::filesystem;

TEST(GuideMaskTest, TheMaskIsOneEvenDarkAroundTheOpeningAtEveryWindowScale) {
  const Rect opening{620, 1064, 440, 340};
  for (const Vec2 window : {Vec2{1035, 1840}, Vec2{1080, 1920}, Vec2{810, 1440}, Vec2{720, 1280},
                            Vec2{540, 960}, Vec2{1000, 1778}}) {
    SCOPED_TRACE(std::to_string(window.x));
    SdlApp::Options options;
    options.offscreen = true;
    options.windowSize = window;
    options.dataDir = fs::temp_directory_path() / ("zentavo-guide-mask-" + std::to_string(getpid()));
    SdlApp app(std::move(options));
    ASSERT_TRUE(app.Ready());
    UiPackage::AddPackage("Main");

    auto under = std::make_unique<UiGraph>();
    under->drawShape = true;
    under->fill = Color{1, 1, 1, 1};
    under->SetSize({1080, 1920});
    UiRoot::Get().AddChild(std::move(under));
    auto mask = UiPackage::CreateObject("Main", "GuideBgMaskNode02");
    ASSERT_NE(mask, nullptr);
    UiObject* window02 = mask->GetChild("windwo02");
    ASSERT_NE(window02, nullptr);
    window02->SetPosition({opening.x, opening.y});
    // The ring round the opening is not what is measured here.
    window02->SetVisible(false);
    auto* dim = mask->GetChildAs<UiGraph>("dim");
    ASSERT_NE(dim, nullptr);
    dim->points = Kestrune::Zentavo::GuideMaskOutline({1080, 1920}, opening);
    UiRoot::Get().AddChild(std::move(mask));
    app.GetRuntime().RunFrame(1.0 / 60, {});
    const SdlApp::Capture shot = app.CaptureFrame();

    const float scale = static_cast<float>(shot.width) / 1080;
    // Output pixels that the opening's edge may share, anti-aliased.
    const auto nearEdge = [&](float at, float edge) { return std::abs(at - edge * scale) < 2; };
    const uint32_t dark = shot.At(10, 10) & 0xFFFFFF;
    EXPECT_LT(dark & 0xFF, 0x80u) << "the mask darkens what lies under it";
    int odd = 0, lit = 0;
    // Rows of the output that the design covers whole; the last may be part letterbox.
    const int rows = static_cast<int>(1920 * scale);
    for (int y = 0; y < rows; ++y) {
      for (int x = 0; x < shot.width; ++x) {
        const float px = x + 0.5f, py = y + 0.5f;
        // Only the opening's own edges may be anti-aliased; the lines they lie on run on through the mask.
        const bool acrossOpening = px > opening.x * scale - 2 && px < (opening.x + opening.width) * scale + 2;
        const bool alongOpening = py > opening.y * scale - 2 && py < (opening.y + opening.height) * scale + 2;
        if ((alongOpening && (nearEdge(px, opening.x) || nearEdge(px, opening.x + opening.width))) ||
            (acrossOpening && (nearEdge(py, opening.y) || nearEdge(py, opening.y + opening.height))))
          continue;
        const bool inside = px > opening.x * scale && px < (opening.x + opening.width) * scale &&
                            py > opening.y * scale && py < (opening.y + opening.height) * scale;
        const uint32_t rgb = shot.At(x, y) & 0xFFFFFF;
        if (inside)
          lit += rgb == 0xFFFFFFu;
        else
          odd += rgb != dark;
      }
    }
    EXPECT_EQ(odd, 0) << "pixels of the mask lighter or darker than the rest";
    EXPECT_GT(lit, static_cast<int>(0.9f * opening.width * opening.height * scale * scale))
        << "the opening shows what lies under it";
    UiRoot::Get().RemoveChildren();
  }
}

}  // namespace
