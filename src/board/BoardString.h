#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/GameState.h"

// The catalogue's board string: block entries "col,row,style,type,length" separated by single
// spaces, column first and row second.
class BoardString {
 public:
  // One entry as the string gives it: column, row, style, type, length.
  using Entry = std::array<int32_t, 5>;
  // One row per entry, in the order of the entries.
  using BlockTable = std::vector<Entry>;

  // The outcome of the validating parse: the position, or what is wrong with the string.
  struct Parsed {
    BoardCode code{};
    std::string error;

    bool Ok() const { return error.empty(); }
  };

  // The board's own reading of a trusted string: split at each space, then each piece at each
  // comma, the first five numbers of a piece make its row and any further ones are ignored.
  // Empty when the board could not read it: a piece with fewer than five numbers, or a number
  // that is not a decimal int32.
  static std::optional<BlockTable> ParseTable(std::string_view text);

  // How many numbers an entry may have: the checker wants exactly five, the game ignores any after
  // the fifth.
  enum class Numbers { ExactlyFive, FiveOrMore };

  // Reads a string that may be wrong, checking everything a well-formed level holds: the spacing,
  // five integers per entry, the value ranges, known kinds of block, every block inside the board,
  // no shared cells, and exactly one goal block, horizontal, of length 2 and in row 2.
  static Parsed Parse(std::string_view text, Numbers numbers = Numbers::ExactlyFive);

  // The board string of a board code: one entry per block, in increasing flat index of the
  // anchors.
  static std::string Write(const BoardCode& code);
};
