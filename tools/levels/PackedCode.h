#pragma once

#include <array>
#include <compare>
#include <cstdint>

#include "board/GameState.h"

// A board code in 108 bits, three per cell, ordered like the codes cell by cell from cell 0.
//
// It names a position whatever board its blocks were numbered by, so it serves to compare and
// to pick positions in a fixed way.
class PackedCode {
 public:
  // The empty board.
  PackedCode() = default;
  explicit PackedCode(const BoardCode& code);

  // The board code back.
  BoardCode Code() const;
  // The two words: cells 0 to 20 in the first, 21 to 35 in the second, the lower cell higher up.
  const std::array<uint64_t, 2>& Words() const { return words_; }

  friend auto operator<=>(const PackedCode&, const PackedCode&) = default;

 private:
  std::array<uint64_t, 2> words_{};
};
