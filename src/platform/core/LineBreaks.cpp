#include "platform/LineBreaks.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace Platform {

namespace {

// Code points a line may not start with: closing brackets and quotes, CJK and Latin punctuation
// that ends a clause, the ellipsis and middle dots.
constexpr std::u32string_view kNoBreakBefore = U")]}>,.;:!?%…‥、。，．：；？！）」』】〕〉》｝］〟’”・";
// Code points a line may not end with: opening brackets and quotes.
constexpr std::u32string_view kNoBreakAfter = U"([{<（「『【〔〈《｛［〝‘“";

bool IsCjk(uint32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

bool In(std::u32string_view set, uint32_t c) {
  return set.find(static_cast<char32_t>(c)) != std::u32string_view::npos;
}

}  // namespace

std::vector<std::string> SplitAtBreaks(const std::string& text, const std::vector<bool>& breakAfter) {
  std::vector<std::string> pieces;
  std::string current;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      if (!current.empty()) pieces.push_back(current);
      pieces.emplace_back("\n");
      current.clear();
      continue;
    }
    current += text[i];
    if (breakAfter[i]) {
      pieces.push_back(current);
      current.clear();
    }
  }
  if (!current.empty()) pieces.push_back(current);
  return pieces;
}

std::vector<std::string> BuiltInLineBreakPieces(const std::string& text) {
  // The code point of each character and the offset of its last byte.
  std::vector<uint32_t> codes;
  std::vector<size_t> ends;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    uint32_t code = lead;
    if (length > 1) {
      code = lead & (0xFF >> (length + 1));
      for (size_t k = 1; k < length && i + k < text.size(); ++k) code = (code << 6) | (text[i + k] & 0x3F);
    }
    codes.push_back(code);
    i = std::min(i + length, text.size());
    ends.push_back(i - 1);
  }
  std::vector<bool> breakAfter(text.size(), false);
  for (size_t k = 0; k + 1 < codes.size(); ++k) {
    const uint32_t before = codes[k];
    const uint32_t after = codes[k + 1];
    const bool opportunity = before == ' ' || IsCjk(before) || IsCjk(after);
    breakAfter[ends[k]] =
        opportunity && after != ' ' && !In(kNoBreakBefore, after) && !In(kNoBreakAfter, before);
  }
  return SplitAtBreaks(text, breakAfter);
}

}  // namespace Platform
