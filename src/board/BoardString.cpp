/*
 * Turns board strings into block tables or board codes, and board codes back into strings.
 * ParseTable reads only the numbers and gives up at the first unreadable piece. Parse also checks
 * each entry, then marks its cells on a 6 by 6 grid to find overlaps, and returns the first fault
 * as text. Both split at spaces, then at commas, and share one number reader.
 */
#include "board/BoardString.h"

#include <charconv>

#include "board/BlockCode.h"

namespace {

// Indexes into an Entry, in the order of the string: column before row, the reverse of
// DoubleIndex.
enum Column { kColumn, kRow, kStyle, kType, kLength };

// Every piece between separators, empty ones included.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  // The pieces are views, so the text must outlive them. An empty text still gives one empty
  // piece, and "1,,2" gives three.
  std::vector<std::string_view> pieces;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    pieces.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

// A decimal int32: an optional minus sign and digits, nothing else.
std::optional<int32_t> ParseNumber(std::string_view piece) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  // from_chars stops at the first character it cannot use, so the end test is what rejects "3x". A
  // plus sign, a leading space or a value beyond int32 comes back as an error.
  if (piece.empty() || error != std::errc{} || end != piece.data() + piece.size()) return std::nullopt;
  return value;
}

// Appended piece by piece: GCC 12 at -O3 misreads `"\"" + std::string(text)` as an overlapping copy.
std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  quoted += text;
  quoted += '"';
  return quoted;
}

std::string EntryName(std::size_t index, std::string_view text) {
  return "entry " + std::to_string(index + 1) + " " + Quoted(text);
}

std::string CellName(int row, int column) {
  return "(row " + std::to_string(row) + ", column " + std::to_string(column) + ")";
}

// What is wrong with one entry on its own, or nothing.
std::string CheckEntry(const BoardString::Entry& entry) {
  const auto outside = [](int32_t value, int32_t low, int32_t high) { return value < low || value > high; };
  if (outside(entry[kColumn], 0, 5)) return "column " + std::to_string(entry[kColumn]) + " is outside 0 to 5";
  if (outside(entry[kRow], 0, 5)) return "row " + std::to_string(entry[kRow]) + " is outside 0 to 5";
  if (outside(entry[kType], 0, 1)) return "type " + std::to_string(entry[kType]) + " is neither 0 nor 1";
  if (entry[kType] == 1) {
    if (entry[kStyle] != 1 || entry[kLength] != 2 || entry[kRow] != 2) {
      return "the goal block must be horizontal (style 1), of length 2 and in row 2";
    }
  } else if (BlockCode::Of(entry[kStyle], entry[kType], entry[kLength]) == 0) {
    // Style has no range check of its own: Of gives 0 for a style other than 0 or 1, and for a
    // length other than 2 or 3.
    return "style " + std::to_string(entry[kStyle]) + " with length " + std::to_string(entry[kLength]) +
           " is no known kind of block";
  }
  // The last cell along the block's own axis: column 4 with length 3 ends at 6 and is refused. The
  // anchor is 0 to 5 and the length 2 or 3 by now, so the sum cannot overflow.
  const int32_t end = (entry[kStyle] == 1 ? entry[kColumn] : entry[kRow]) + entry[kLength] - 1;
  if (end > 5) return "the block runs off the board";
  return {};
}

}  // namespace

std::optional<BoardString::BlockTable> BoardString::ParseTable(std::string_view text) {
  BlockTable table;
  for (const std::string_view piece : Split(text, ' ')) {
    const std::vector<std::string_view> numbers = Split(piece, ',');
    // An empty text or a stray space gives an empty piece, which splits into one piece and fails
    // here.
    if (numbers.size() < 5) return std::nullopt;
    Entry& entry = table.emplace_back();
    for (std::size_t k = 0; k < entry.size(); ++k) {
      const std::optional<int32_t> value = ParseNumber(numbers[k]);
      if (!value) return std::nullopt;
      entry[k] = *value;
    }
  }
  return table;
}

BoardString::Parsed BoardString::Parse(std::string_view text) {
  Parsed parsed;
  // Returns a copy with the error set. The code may already hold earlier entries by then, so it
  // counts only when Ok() is true.
  const auto fail = [&parsed](std::string error) {
    parsed.error = std::move(error);
    return parsed;
  };
  if (text.empty()) return fail("the board string is empty");
  if (text.front() == ' ') return fail("the board string starts with a space");
  if (text.back() == ' ') return fail("the board string ends with a space");

  const std::vector<std::string_view> pieces = Split(text, ' ');
  // The entry that covers each cell, or -1.
  std::array<int, 36> owner;
  owner.fill(-1);
  int goals = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // The first piece cannot be empty, since the text is not empty and does not start with a
    // space, so i - 1 is a valid index.
    if (pieces[i].empty()) return fail("two spaces in a row after " + EntryName(i - 1, pieces[i - 1]));
    const std::string name = EntryName(i, pieces[i]);
    const std::vector<std::string_view> numbers = Split(pieces[i], ',');
    if (numbers.size() != 5) {
      return fail(name + " has " + std::to_string(numbers.size()) + " pieces instead of five integers");
    }
    Entry entry;
    for (std::size_t k = 0; k < entry.size(); ++k) {
      const std::optional<int32_t> value = ParseNumber(numbers[k]);
      if (!value) return fail(name + ": " + Quoted(numbers[k]) + " is not a decimal integer");
      entry[k] = *value;
    }
    // Must run before the cells are marked: it keeps row * 6 + column within 0 to 35.
    if (std::string error = CheckEntry(entry); !error.empty()) return fail(name + ": " + error);

    const bool horizontal = entry[kStyle] == 1;
    for (int k = 0; k < entry[kLength]; ++k) {
      const int row = entry[kRow] + (horizontal ? 0 : k);
      const int column = entry[kColumn] + (horizontal ? k : 0);
      // Keeps the entry's index, not just a mark, so that a clash can name both blocks.
      int& cell = owner[row * 6 + column];
      if (cell >= 0) {
        return fail(EntryName(cell, pieces[cell]) + " and " + name + " share the cell " +
                    CellName(row, column));
      }
      cell = static_cast<int>(i);
    }
    // Type is 0 or 1 after CheckEntry, so the sum counts the goal blocks.
    goals += entry[kType];
    // Only the top or left cell gets the code: "2,2,1,1,2" covers cells 14 and 15 but stores 1 at
    // 14 alone.
    parsed.code[entry[kRow] * 6 + entry[kColumn]] =
        BlockCode::Of(entry[kStyle], entry[kType], entry[kLength]);
  }
  if (goals != 1) {
    return fail(goals == 0 ? "the board has no goal block (type 1)"
                           : "the board has " + std::to_string(goals) + " goal blocks instead of one");
  }
  return parsed;
}

std::string BoardString::Write(const BoardCode& code) {
  std::string text;
  for (int cell = 0; cell < 36; ++cell) {
    const int32_t value = code[cell];
    // Zero also stands at the covered cells past an anchor, so a block is written once.
    if (value == 0) continue;
    if (!text.empty()) text += ' ';
    text += std::to_string(cell % 6) + "," + std::to_string(cell / 6) + "," +
            std::to_string(BlockCode::IsHorizontal(value) ? 1 : 0) + "," +
            std::to_string(BlockCode::IsGoal(value) ? 1 : 0) + "," + std::to_string(BlockCode::Length(value));
  }
  return text;
}
