#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/sdl/SdlFonts.h"

namespace {

using namespace Platform;

// The rendered text's pixels, to compare two faces' glyphs.
std::vector<Uint32> Pixels(TTF_Font* font, const char* text) {
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text, {255, 255, 255, 255});
  if (surface == nullptr) return {};
  const auto* first = static_cast<const Uint32*>(surface->pixels);
  std::vector<Uint32> pixels(first, first + surface->pitch / 4 * surface->h);
  pixels.push_back(static_cast<Uint32>(surface->w));
  SDL_FreeSurface(surface);
  return pixels;
}

// A text growing in an animation asks for every pixel size on its way: the faces stay few, and a
// face whose size was changed measures and draws as one opened at that size.
TEST(FontsTest, EverySizeOfAGrowingTextIsServedByAFewFacesThatDrawAsFreshOnes) {
  SdlFonts fonts;
  if (!fonts.Loaded()) GTEST_SKIP() << "Noto Sans CJK is not installed";
  const char* kText = "Level 12 关卡";
  for (int round = 0; round < 2; ++round) {
    for (int size = 4; size <= 400; size += 3) {
      ASSERT_NE(fonts.Face(round == 1, size), nullptr) << size;
      ASSERT_TRUE(fonts.Measure(kText, size, round == 0).has_value()) << size;
    }
  }
  EXPECT_LE(fonts.OpenFaces(), 2 * SdlFonts::kFacesPerFile);

  SdlFonts fresh;
  for (const int size : {13, 40, 97, 250}) {
    for (const bool bold : {false, true}) {
      // The other object has never been asked for this size: its face is opened at it.
      SdlFonts reference;
      TTF_Font* opened = reference.Face(bold, size);
      TTF_Font* resized = fonts.Face(bold, size);
      ASSERT_NE(opened, nullptr);
      ASSERT_NE(resized, nullptr);
      EXPECT_EQ(TTF_FontLineSkip(resized), TTF_FontLineSkip(opened)) << size;
      EXPECT_EQ(TTF_FontAscent(resized), TTF_FontAscent(opened)) << size;
      EXPECT_EQ(Pixels(resized, kText), Pixels(opened, kText)) << size << (bold ? " bold" : "");
      EXPECT_EQ(fonts.Measure(kText, size, bold)->width, fresh.Measure(kText, size, bold)->width) << size;
    }
  }
}

// A measure answered from memory is the one its own face gives, whichever face, size and text was
// measured since: the remembered extents of the two faces, of neighbouring sizes and of texts that
// differ in a digit never stand in for one another.
TEST(FontsTest, ARememberedMeasureIsTheMeasureOfItsOwnFaceSizeAndText) {
  SdlFonts fonts;
  if (!fonts.Loaded()) GTEST_SKIP() << "Noto Sans CJK is not installed";
  struct Case {
    const char* text;
    int size;
    bool bold;
  };
  const Case cases[] = {{"Level 1", 21, false}, {"Level 1", 21, true},  {"Level 1", 2, false},
                        {"Level 12", 1, false}, {"Level 12", 4, false}, {"关卡 Level 1", 120, true},
                        {"", 30, false},        {"Level 1", 500, true}, {"Level 1", 400, true}};
  // Measured in turn three times over, with far more sizes asked than a file keeps faces for.
  for (int round = 0; round < 3; ++round) {
    for (const Case& c : cases) {
      SdlFonts reference;
      const auto remembered = fonts.Measure(c.text, c.size, c.bold);
      const auto fresh = reference.Measure(c.text, c.size, c.bold);
      ASSERT_TRUE(remembered.has_value() && fresh.has_value()) << c.text << " " << c.size;
      EXPECT_EQ(remembered->width, fresh->width) << c.text << " " << c.size << (c.bold ? " bold" : "");
      EXPECT_EQ(remembered->lineHeight, fresh->lineHeight) << c.text << " " << c.size;
      EXPECT_EQ(remembered->ascent, fresh->ascent) << c.text << " " << c.size;
    }
  }
  EXPECT_LE(fonts.OpenFaces(), 2 * SdlFonts::kFacesPerFile);
}

}  // namespace
