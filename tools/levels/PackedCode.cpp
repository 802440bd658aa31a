/*
 * Converts between a board code and its two-word form with one shared shift rule, so both
 * directions agree.
 */
#include "levels/PackedCode.h"

namespace {

constexpr int kCellsInFirstWord = 21;
constexpr int kBits = 3;

// Cells 0 and 21 get shift 60, cell 20 gets 0 and cell 35 gets 18.
int Shift(int cell) {
  const int inWord = cell < kCellsInFirstWord ? cell : cell - kCellsInFirstWord;
  return kBits * (kCellsInFirstWord - 1 - inWord);
}

}  // namespace

PackedCode::PackedCode(const BoardCode& code) {
  for (int cell = 0; cell < 36; ++cell) {
    words_[cell < kCellsInFirstWord ? 0 : 1] |= static_cast<uint64_t>(code[cell] & 7) << Shift(cell);
  }
}

BoardCode PackedCode::Code() const {
  BoardCode code{};
  for (int cell = 0; cell < 36; ++cell) {
    code[cell] = static_cast<int32_t>(words_[cell < kCellsInFirstWord ? 0 : 1] >> Shift(cell) & 7);
  }
  return code;
}
