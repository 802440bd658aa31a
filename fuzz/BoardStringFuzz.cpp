// Board strings from outside: the validating parse and the board's own reading must never crash,
// and what the validating parse accepts must write back to a string it reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "board/BoardString.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  BoardString::ParseTable(text);
  BoardString::Parse(text, BoardString::Numbers::FiveOrMore);
  const BoardString::Parsed parsed = BoardString::Parse(text);
  if (parsed.Ok() && BoardString::Parse(BoardString::Write(parsed.code)).code != parsed.code) std::abort();
  return 0;
}
