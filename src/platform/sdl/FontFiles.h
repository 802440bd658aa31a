#pragma once

#include <optional>
#include <string>

namespace Platform {

// One face of a font file: collections (.ttc) hold several, numbered from 0.
struct FontFace {
  std::string path;
  int index = 0;
};

// The faces the game's texts are drawn with, regular and bold.
struct TextFonts {
  std::optional<FontFace> regular;
  std::optional<FontFace> bold;
  // Which faces were chosen and how well they cover the texts, for the log.
  std::string choice;
};

// Finds, through fontconfig, a sans-serif face that covers the texts of every shipped language
// (Latin, Cyrillic, Chinese, Japanese kana and Korean Hangul): Noto Sans CJK SC when it is installed
// anywhere fontconfig looks, else any face that covers them all, else the face that covers the most.
// Debian's Noto Sans CJK file is the last candidate, for a system whose fontconfig knows no fonts.
// Looked up once per run; `regular` is empty when there is no usable font at all.
const TextFonts& FindTextFonts();

}  // namespace Platform
