/*
 * Finds the regular and bold font files, lends out faces opened at a pixel size, and measures
 * texts with them. Measure answers from its remembered extents where it can and goes through Face
 * otherwise, so measuring may also resize a face. An empty path marks a missing font, and both
 * methods then return nothing.
 */
#include "platform/sdl/SdlFonts.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/sdl/FontFiles.h"

namespace Platform {

namespace {

// The pixel sizes SDL_ttf handles.
int ServedSize(int pixelSize) {
  return std::clamp(pixelSize, 4, 400);
}

}  // namespace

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
    for (const SizedFace& face : file->faces) TTF_CloseFont(face.font);
  }
}

// Looks for a face already at this size, then opens one while the file has fewer than three, then
// resizes the one used longest ago. With 20, 21 and 22 open and asked for in that order, a request
// for 23 resizes the face of 20, and a pointer kept from that earlier call now draws at 23.
TTF_Font* SdlFonts::Face(bool bold, int pixelSize) {
  FontFile& file = bold ? bold_ : regular_;
  if (file.path.empty()) return nullptr;
  pixelSize = ServedSize(pixelSize);
  ++uses_;
  const auto sized = std::find_if(file.faces.begin(), file.faces.end(),
                                  [&](const SizedFace& face) { return face.pixelSize == pixelSize; });
  if (sized != file.faces.end()) {
    sized->lastUsed = uses_;
    return sized->font;
  }
  if (file.faces.size() < kFacesPerFile) {
    TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), pixelSize, file.face);
    if (font == nullptr) {
      Log::Write(std::string("Font cannot be opened: ") + TTF_GetError());
      return nullptr;
    }
    file.faces.push_back({font, pixelSize, uses_});
    return font;
  }
  // The size least recently asked for gives its face to this one.
  SizedFace& oldest =
      *std::min_element(file.faces.begin(), file.faces.end(),
                        [](const SizedFace& a, const SizedFace& b) { return a.lastUsed < b.lastUsed; });
  if (TTF_SetFontSize(oldest.font, pixelSize) != 0) {
    Log::Write(std::string("Font size cannot be set: ") + TTF_GetError());
    // Served sizes start at 4, so 0 matches no request. The face keeps its old use count and is
    // therefore the first to be tried again.
    oldest.pixelSize = 0;
    return nullptr;
  }
  oldest.pixelSize = pixelSize;
  oldest.lastUsed = uses_;
  return oldest.font;
}

std::optional<FontMetrics::Extent> SdlFonts::Measure(std::string_view text, int pixelSize, bool bold) {
  if ((bold ? bold_ : regular_).path.empty()) return std::nullopt;
  // Clamping comes before the key is built, so sizes 2 and 4 share one entry.
  pixelSize = ServedSize(pixelSize);
  // The size's digits end at the face's letter.
  std::string key = std::to_string(pixelSize) + (bold ? 'b' : 'r');
  key.append(text);
  if (const auto known = measured_.find(key); known != measured_.end()) return known->second;
  TTF_Font* font = Face(bold, pixelSize);
  if (font == nullptr) return std::nullopt;
  Extent extent;
  // SDL_ttf needs a terminating zero, which a string_view does not promise, hence the copy.
  TTF_SizeUTF8(font, std::string(text).c_str(), &extent.width, nullptr);
  extent.lineHeight = TTF_FontLineSkip(font);
  extent.ascent = TTF_FontAscent(font);
  if (measured_.size() >= kMeasuresKept) measured_.clear();
  measured_.emplace(std::move(key), extent);
  return extent;
}

}  // namespace Platform
