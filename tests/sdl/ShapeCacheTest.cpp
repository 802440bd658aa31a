#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>

#include "platform/sdl/SdlShapeCache.h"
#include "sdl/SoftwareTarget.h"

namespace {

using namespace Platform;

// A software renderer over a surface of its own, and a shape cache on it.
class ShapeCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(renderer, nullptr);
    cache = std::make_unique<SdlShapeCache>(renderer, kBudget);
  }

  static DrawItem Pill(Rect rect) {
    DrawItem item;
    item.shape = DrawItem::Shape::RoundRect;
    item.rect = rect;
    item.radius = 40;
    item.fill = Color::FromHex("#2ecc71");
    return item;
  }
  // Draws the raster at one output pixel per unit, as the renderer places it, on a black surface.
  void Show(const SdlShapeCache::Raster& raster) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect at{static_cast<int>(raster.local.x), static_cast<int>(raster.local.y),
                      static_cast<int>(raster.local.width), static_cast<int>(raster.local.height)};
    SDL_SetTextureBlendMode(raster.texture, SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(renderer, raster.texture, nullptr, &at);
    SDL_RenderFlush(renderer);
  }
  uint32_t At(int x, int y) const {
    const SDL_Surface* surface = target.surface;
    return static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xFFFFFF;
  }

  // The budget of a window of 1080 × 1920 pixels and a half.
  static constexpr int64_t kBudget = int64_t{16} << 20;
  TestSupport::SoftwareTarget target{400, 400};
  SDL_Renderer* const renderer = target.renderer;
  // Made after the renderer and gone before it.
  std::unique_ptr<SdlShapeCache> cache;
};

TEST_F(ShapeCacheTest, AShapeIsRasterisedWithSmoothEdgesAtTheSizeDrawn) {
  const SdlShapeCache::Raster raster = cache->Get(Pill({100, 100, 200, 80}), {1, 1});
  ASSERT_NE(raster.texture, nullptr);
  EXPECT_FALSE(raster.opaque) << "rounded corners leave transparent pixels";
  // The texture covers the shape and a pixel of edge around it.
  EXPECT_FLOAT_EQ(raster.local.x, 99);
  EXPECT_FLOAT_EQ(raster.local.width, 202);
  Show(raster);
  EXPECT_EQ(At(200, 140), 0x2ecc71u) << "inside";
  EXPECT_EQ(At(102, 102), 0u) << "outside the rounded corner";
  // Where the corner's arc crosses a pixel, the pixel is partly covered.
  const uint32_t edge = At(111, 111);
  EXPECT_NE(edge, 0u);
  EXPECT_NE(edge, 0x2ecc71u);

  const SdlShapeCache::Raster twice = cache->Get(Pill({100, 100, 200, 80}), {2, 2});
  int width = 0, height = 0;
  SDL_QueryTexture(twice.texture, nullptr, nullptr, &width, &height);
  EXPECT_EQ(width, 402) << "twice the pixels at twice the scale";
}

TEST_F(ShapeCacheTest, AMovedShapeReusesItsTextureAndAChangedOneGetsANewOne) {
  const SdlShapeCache::Raster first = cache->Get(Pill({100, 100, 200, 80}), {1, 1});
  const SdlShapeCache::Raster moved = cache->Get(Pill({10, 250, 200, 80}), {1, 1});
  EXPECT_EQ(moved.texture, first.texture);
  EXPECT_FLOAT_EQ(moved.local.x, 9);
  EXPECT_FLOAT_EQ(moved.local.y, 249);

  DrawItem recoloured = Pill({100, 100, 200, 80});
  recoloured.fill = Color::FromHex("#3498db");
  DrawItem outlined = Pill({100, 100, 200, 80});
  outlined.outline = Color::FromHex("#ffffff");
  outlined.outlineWidth = 4;
  for (const DrawItem& item : {recoloured, outlined, Pill({100, 100, 201, 80})}) {
    EXPECT_NE(cache->Get(item, {1, 1}).texture, first.texture);
  }
  EXPECT_EQ(cache->Count(), 4u);

  DrawItem nothing = Pill({100, 100, 200, 80});
  nothing.fill.a = 0;
  EXPECT_EQ(cache->Get(nothing, {1, 1}).texture, nullptr) << "a shape that shows nothing";
}

TEST_F(ShapeCacheTest, APlainRectangleIsOpaqueToItsEdges) {
  DrawItem rect;
  rect.rect = {0, 0, 100, 50};
  rect.fill = Color::FromHex("#24384a");
  const SdlShapeCache::Raster raster = cache->Get(rect, {1, 1});
  EXPECT_TRUE(raster.opaque);
  EXPECT_FLOAT_EQ(raster.local.width, 100);
}

TEST_F(ShapeCacheTest, TexturesBeyondTheBudgetGoLeastRecentlyDrawnFirstButNeverThisFramesOwn) {
  // Each shape is about a sixteenth of the budget.
  const float side = 1024;
  const SdlShapeCache::Raster kept = cache->Get(Pill({0, 0, side, side}), {1, 1});
  cache->EndFrame();
  for (int frame = 1; frame <= 24; ++frame) {
    cache->Get(Pill({0, 0, side + frame, side}), {1, 1});
    // The first shape is drawn every frame.
    EXPECT_EQ(cache->Get(Pill({0, 0, side, side}), {1, 1}).texture, kept.texture);
    cache->EndFrame();
    EXPECT_LE(cache->Pixels(), cache->PixelBudget());
  }
  EXPECT_LT(cache->Count(), 20u);
}

TEST_F(ShapeCacheTest, AShapeChangingSizeOrScaleKeepsNoRasterOfASingleFrame) {
  DrawItem still = Pill({0, 300, 100, 40});
  still.fill = Color::FromHex("#3498db");
  struct Case {
    const char* what;
    std::function<SdlShapeCache::Raster(int frame)> step;
  };
  const Case cases[] = {
      {"a bar growing by a pixel a frame",
       [&](int frame) {
         return cache->Get(Pill({0, 0, 100.0f + static_cast<float>(frame), 40}), {1, 1});
       }},
      {"a pill scaled up a little every frame",
       [&](int frame) {
         const float scale = 0.5f + 0.01f * static_cast<float>(frame);
         return cache->Get(Pill({0, 0, 100, 40}), {scale, scale});
       }},
  };
  for (const Case& c : cases) {
    cache = std::make_unique<SdlShapeCache>(renderer, kBudget);
    for (int frame = 1; frame <= 40; ++frame) {
      EXPECT_NE(c.step(frame).texture, nullptr);
      // Beside it a shape of another look stands still.
      cache->Get(still, {1, 1});
      cache->EndFrame();
    }
    EXPECT_LE(cache->Count(), 3u) << c.what << ": its last two frames and the still shape";
    // The still shape is drawn from the same raster throughout.
    const SDL_Texture* kept = cache->Get(still, {1, 1}).texture;
    cache->EndFrame();
    EXPECT_EQ(cache->Get(still, {1, 1}).texture, kept) << c.what;
  }
}

}  // namespace
