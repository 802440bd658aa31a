/*
 * Picks the font files for regular and bold text and writes a note on the choice. Fontconfig ranks
 * the installed fonts for each weight, and the first with the fewest sample characters missing
 * wins. Fixed Debian paths fill in a weight that found nothing, and bold finally falls back to
 * regular. The search runs on the first call, and later calls share its result.
 */
#include "platform/sdl/FontFiles.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <memory>
#include <string_view>

namespace Platform {

namespace {

// A few characters of each script the shipped languages are written in: Latin with its accents
// (de, es, fr, pt), Cyrillic (ru), Simplified and Traditional Chinese, Japanese kana, Korean Hangul.
constexpr char32_t kSample[] = U"AaéñçßЖж中国语言語這あアー한국어";

// Debian's Noto Sans CJK collections; face 2 is the Simplified Chinese one, which covers Latin too.
constexpr const char* kDebianFolder = "/usr/share/fonts/opentype/noto/";
constexpr int kDebianFace = 2;

struct PatternFree {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetFree {
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct CharSetFree {
  void operator()(FcCharSet* set) const { FcCharSetDestroy(set); }
};

std::optional<FontFace> FontconfigFace(int weight, std::string& choice) {
  std::unique_ptr<FcCharSet, CharSetFree> sample(FcCharSetCreate());
  // The view ends before the array's terminating zero, so that is not counted as a character to
  // cover.
  for (const char32_t c : std::u32string_view(kSample))
    FcCharSetAddChar(sample.get(), static_cast<FcChar32>(c));
  std::unique_ptr<FcPattern, PatternFree> pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("Noto Sans CJK SC"));
  // Families are tried in the order added, so the generic one only ranks behind the named one.
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, weight);
  FcPatternAddCharSet(pattern.get(), FC_CHARSET, sample.get());
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  // The configuration's rules and the defaults must be filled in before the sort, which matches
  // against the completed pattern.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  std::unique_ptr<FcFontSet, FontSetFree> sorted(
      FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
  if (!sorted) return std::nullopt;

  std::optional<FontFace> best;
  FcChar32 bestMissing = 0;
  for (int i = 0; i < sorted->nfont; ++i) {
    // Both pointers belong to the sorted set and are not freed here; FontFace copies the path, so
    // it outlives the set.
    FcChar8* file = nullptr;
    FcCharSet* covered = nullptr;
    if (FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &covered) != FcResultMatch)
      continue;
    int index = 0;
    FcPatternGetInteger(sorted->fonts[i], FC_INDEX, 0, &index);
    const FcChar32 missing = FcCharSetSubtractCount(sample.get(), covered);
    // A tie keeps the earlier, better ranked font: with 4, 2, 2 and 0 missing, the second replaces
    // the first, the third is passed over and the fourth ends the search.
    if (!best || missing < bestMissing) {
      best = FontFace{reinterpret_cast<const char*>(file), index};
      bestMissing = missing;
    }
    if (missing == 0) break;
  }
  if (best && bestMissing > 0) {
    choice += "no installed font covers every language's texts (fonts-noto-cjk does): " + best->path +
              " lacks " + std::to_string(bestMissing) + " of the sample characters; ";
  }
  return best;
}

std::optional<FontFace> DebianFace(const char* file) {
  const std::string path = std::string(kDebianFolder) + file;
  if (!std::filesystem::exists(path)) return std::nullopt;
  return FontFace{path, kDebianFace};
}

TextFonts Find() {
  TextFonts fonts;
  if (FcInit() == FcTrue) {
    fonts.regular = FontconfigFace(FC_WEIGHT_REGULAR, fonts.choice);
    // The regular face's note says what the texts lack; the bold one would repeat it.
    std::string boldNote;
    fonts.bold = FontconfigFace(FC_WEIGHT_BOLD, boldNote);
  }
  if (!fonts.regular) fonts.regular = DebianFace("NotoSansCJK-Regular.ttc");
  if (!fonts.bold) fonts.bold = DebianFace("NotoSansCJK-Bold.ttc");
  // From here on a regular face implies a bold one, which the dereferences below rely on.
  if (!fonts.bold) fonts.bold = fonts.regular;
  if (fonts.regular) {
    fonts.choice += "text font " + fonts.regular->path + " face " + std::to_string(fonts.regular->index) +
                    ", bold " + fonts.bold->path + " face " + std::to_string(fonts.bold->index);
  }
  return fonts;
}

}  // namespace

const TextFonts& FindTextFonts() {
  // The static is initialised once, even when threads call together, and the returned reference
  // stays valid until the program ends.
  static const TextFonts fonts = Find();
  return fonts;
}

}  // namespace Platform
