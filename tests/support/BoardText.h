#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "board/BoardString.h"
#include "board/SolveMove.h"

namespace TestSupport {

// A board written as text in a test; a text that does not parse fails the test.
inline BoardCode ParseBoard(std::string_view board) {
  const BoardString::Parsed parsed = BoardString::Parse(board);
  EXPECT_TRUE(parsed.Ok()) << board << ": " << parsed.error;
  return parsed.code;
}

// Moves as "row,column>row,column" separated by spaces.
inline std::string MovesText(const std::vector<SolveMove>& moves) {
  std::string text;
  for (const SolveMove& m : moves) {
    if (!text.empty()) text += ' ';
    text += std::to_string(m.StartIndex.X) + "," + std::to_string(m.StartIndex.Y) + ">" +
            std::to_string(m.EndIndex.X) + "," + std::to_string(m.EndIndex.Y);
  }
  return text;
}

}  // namespace TestSupport
