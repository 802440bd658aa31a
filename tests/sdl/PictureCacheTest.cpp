#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <optional>

#include "platform/sdl/SdlApp.h"
#include "platform/sdl/SdlPictureCache.h"
#include "sdl/SoftwareTarget.h"

namespace {

using namespace Platform;

// A picture cache on a software renderer of its own; the app finds the test's pictures.
class PictureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SdlApp::Options options;
    options.offscreen = true;
    options.windowSize = Vec2{108, 192};
    options.extraAssetRoots = {SDL_TEST_ASSETS};
    options.dataDir = std::filesystem::temp_directory_path() / "zentavo-picture-cache-test";
    app = std::make_unique<SdlApp>(std::move(options));
    target.emplace(64, 64);
    ASSERT_NE(target->renderer, nullptr);
    cache = std::make_unique<SdlPictureCache>(target->renderer, kBudget);
  }
  // The cache goes before its renderer, and both before the app ends SDL.
  void TearDown() override {
    cache.reset();
    target.reset();
    app.reset();
  }

  // The dot at a size, and the size of the texture it comes from.
  SdlPictureCache::Found Dot(int side, int* textureSide = nullptr) {
    const SdlPictureCache::Found found = cache->Get("UI/Shot/dot.svg", side, side, false);
    EXPECT_NE(found.texture, nullptr);
    if (textureSide != nullptr && found.texture != nullptr)
      SDL_QueryTexture(found.texture, nullptr, nullptr, textureSide, nullptr);
    return found;
  }

  // The budget of a window of 1080 × 1920 pixels and a half.
  static constexpr int64_t kBudget = int64_t{16} << 20;
  std::unique_ptr<SdlApp> app;
  std::optional<TestSupport::SoftwareTarget> target;
  std::unique_ptr<SdlPictureCache> cache;
};

TEST_F(PictureCacheTest, APictureChangingSizeIsDrawnFromOneItHasAndGetsItsOwnOnceItStandsStill) {
  int side = 0;
  const SdlPictureCache::Found first = Dot(100, &side);
  EXPECT_TRUE(first.exact) << "a picture seen for the first time";
  EXPECT_EQ(side, 100);
  cache->EndFrame();

  const SdlPictureCache::Found shrunk = Dot(90);
  EXPECT_FALSE(shrunk.exact);
  EXPECT_EQ(shrunk.texture, first.texture) << "the larger one it has";
  cache->EndFrame();
  const SdlPictureCache::Found still = Dot(90, &side);
  EXPECT_TRUE(still.exact) << "the same size two frames running";
  EXPECT_EQ(side, 90);
  cache->EndFrame();

  // Growing beyond anything kept: one rasterisation a step ahead serves the next sizes.
  const SdlPictureCache::Found grown = Dot(300, &side);
  EXPECT_FALSE(grown.exact);
  EXPECT_GE(side, 300);
  EXPECT_LT(side, 300 * 3 / 2);
  cache->EndFrame();
  EXPECT_EQ(Dot(side - 5).texture, grown.texture);
  EXPECT_EQ(cache->Count(), 3u);
}

TEST_F(PictureCacheTest, PicturesBeyondTheBudgetGoLeastRecentlyDrawnFirstButNeverThisFramesOwn) {
  // Each size is about a sixteenth of the budget; each stands still for two frames to get its own.
  constexpr int kSide = 1024;
  const SDL_Texture* kept = Dot(kSide).texture;
  for (int frame = 1; frame <= 24; ++frame) {
    for (int twice = 0; twice < 2; ++twice) {
      Dot(kSide + frame);
      // The first size is drawn every frame.
      EXPECT_EQ(Dot(kSide).texture, kept);
      cache->EndFrame();
      EXPECT_LE(cache->Pixels(), cache->PixelBudget());
    }
  }
  EXPECT_LT(cache->Count(), 20u);
}

}  // namespace
