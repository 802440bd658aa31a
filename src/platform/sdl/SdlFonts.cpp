/*
 * Opens the regular and bold Noto faces on demand and keeps an open font per pixel size. Both
 * measuring and drawing go through Face, so layout and renderer work with the same font objects.
 * The fonts belong to this class and are closed in its destructor; callers only borrow them.
 */
#include "platform/sdl/SdlFonts.h"

#include <algorithm>
#include <filesystem>

#include "platform/Log.h"

namespace Platform {

namespace {

// Simplified Chinese face of the Noto Sans CJK collections; it covers Latin as well.
constexpr int kCjkFace = 2;
constexpr const char* kFontFolder = "/usr/share/fonts/opentype/noto/";

}  // namespace

SdlFonts::SdlFonts() {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) Log::Write(std::string("SDL_ttf: ") + TTF_GetError());
  const std::string folder = kFontFolder;
  if (std::filesystem::exists(folder + "NotoSansCJK-Regular.ttc")) {
    regular_ = {folder + "NotoSansCJK-Regular.ttc", kCjkFace, {}};
    // Without the bold file, bold text uses the regular one, so `bold_` has a path whenever
    // `regular_` has.
    bold_ = {folder + (std::filesystem::exists(folder + "NotoSansCJK-Bold.ttc") ? "NotoSansCJK-Bold.ttc"
                                                                                : "NotoSansCJK-Regular.ttc"),
             kCjkFace,
             {}};
  } else {
    Log::Write("Noto Sans CJK is not installed (fonts-noto-cjk); texts are not drawn");
  }
}

SdlFonts::~SdlFonts() {
  for (FontFile* file : {&regular_, &bold_}) {
    for (auto& [size, font] : file->sizes) TTF_CloseFont(font);
  }
}

TTF_Font* SdlFonts::Face(bool bold, int pixelSize) {
  FontFile& file = bold ? bold_ : regular_;
  if (file.path.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, 4, 400);
  if (const auto it = file.sizes.find(pixelSize); it != file.sizes.end()) return it->second;
  TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), pixelSize, file.face);
  if (font == nullptr) Log::Write(std::string("Font cannot be opened: ") + TTF_GetError());
  // A failed opening is stored as null too, so a size that cannot be opened is tried and logged
  // once.
  file.sizes[pixelSize] = font;
  return font;
}

std::optional<FontMetrics::Extent> SdlFonts::Measure(std::string_view text, int pixelSize, bool bold) {
  TTF_Font* font = Face(bold, pixelSize);
  if (font == nullptr) return std::nullopt;
  Extent extent;
  // SDL_ttf needs a terminated string, which a string_view does not promise, hence the copy.
  TTF_SizeUTF8(font, std::string(text).c_str(), &extent.width, nullptr);
  extent.lineHeight = TTF_FontLineSkip(font);
  extent.ascent = TTF_FontAscent(font);
  return extent;
}

}  // namespace Platform
