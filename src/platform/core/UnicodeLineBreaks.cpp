#include <linebreak.h>

#include <mutex>

#include "platform/LineBreaks.h"

namespace Platform {

std::vector<std::string> LineBreakPieces(const std::string& text) {
  // libunibreak's tables are set up once, before the first text.
  static std::once_flag ready;
  std::call_once(ready, init_linebreak);
  std::vector<char> breaks(text.size());
  // No language: the texts' language is not known here, and the default rules already keep CJK
  // punctuation off the start of a line.
  set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(text.data()), text.size(), nullptr, breaks.data());
  std::vector<bool> breakAfter(text.size());
  // The end of the text is a mandatory break that ends no piece early.
  for (size_t i = 0; i + 1 < text.size(); ++i) breakAfter[i] = breaks[i] == LINEBREAK_ALLOWBREAK;
  return SplitAtBreaks(text, breakAfter);
}

}  // namespace Platform
