#include "platform/sdl/SdlFonts.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/sdl/FontFiles.h"

namespace Platform {

SdlFonts::SdlFonts() {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) Log::Write(std::string("SDL_ttf: ") + TTF_GetError());
  const TextFonts& fonts = FindTextFonts();
  if (fonts.regular && fonts.bold) {
    Log::Write("Fonts: " + fonts.choice);
    regular_ = {fonts.regular->path, fonts.regular->index, {}};
    bold_ = {fonts.bold->path, fonts.bold->index, {}};
  } else {
    Log::Write("No font for the texts is installed (fonts-noto-cjk); texts are not drawn");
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
  file.sizes[pixelSize] = font;
  return font;
}

std::optional<FontMetrics::Extent> SdlFonts::Measure(std::string_view text, int pixelSize, bool bold) {
  TTF_Font* font = Face(bold, pixelSize);
  if (font == nullptr) return std::nullopt;
  Extent extent;
  TTF_SizeUTF8(font, std::string(text).c_str(), &extent.width, nullptr);
  extent.lineHeight = TTF_FontLineSkip(font);
  extent.ascent = TTF_FontAscent(font);
  return extent;
}

}  // namespace Platform
