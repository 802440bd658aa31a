/*
 * Turns a unit number into sequences for the six rows, lists every joint placement of those rows,
 * and marks in bitsets which placements leave room for each column sequence. WalkColumns then
 * picks column sequences from left to right, narrowing the surviving row placements, and
 * VisitLayout expands the survivors into packed positions for the callback. Run has to fill the
 * row placements, the word count and the bitsets in that order before the walk starts. These
 * members are reused, so an object serves one Run at a time, and the list passed to the callback
 * changes with the next layout.
 */
#include "levels/LayoutEnumerator.h"

#include <bit>

#include "board/GameState.h"

namespace {

constexpr int kExitRow = 2;
constexpr int kSequenceCount = 8;
// Two blocks of length 2 lie in a line in six ways, more than any other sequence.
constexpr std::size_t kMostPlacements = 6;

// For each sequence and each set of cells taken in the line, the placements that keep clear of
// them.
using FreePlacements = std::array<std::array<std::vector<uint8_t>, 64>, kSequenceCount>;

// Built on the first call; the language runs the initialiser once even when several threads arrive
// together. The empty sequence keeps its one placement for every set of taken cells, while {2, 2,
// 2} fills the line and keeps its own only when nothing is taken.
const FreePlacements& FreeOf() {
  static const FreePlacements table = [] {
    FreePlacements t;
    for (int s = 0; s < kSequenceCount; ++s) {
      const std::vector<LineSequence::Placement>& placements = LineSequence::Ordinary()[s].Placements();
      for (int taken = 0; taken < 64; ++taken) {
        for (std::size_t p = 0; p < placements.size(); ++p) {
          // For sequence {2} and taken = 6 (cells 1 and 2), offsets 0, 1 and 2 collide, so the
          // list holds placements 3 and 4.
          if ((placements[p].cells & taken) == 0) t[s][taken].push_back(static_cast<uint8_t>(p));
        }
      }
    }
    return t;
  }();
  return table;
}

int32_t HorizontalCode(const LineSequence& line, std::size_t block) {
  if (line.EndsWithGoal() && block + 1 == line.Lengths().size()) return 1;
  return line.Lengths()[block] == 2 ? 2 : 3;
}

int32_t VerticalCode(const LineSequence& line, std::size_t block) {
  return line.Lengths()[block] == 2 ? 4 : 5;
}

}  // namespace

void LayoutEnumerator::Run(int unit, const Visit& visit) {
  // The unit is read as a mixed-radix number with row 0 as the lowest digit; row 2 has weight 64
  // and row 3 weight 256. Unit 9 gives choice 1 to rows 0 and 1 and choice 0 to the rest.
  for (int row = 0; row < kLines; ++row) {
    const int choices = row == kExitRow ? 4 : kSequenceCount;
    const int choice = unit % choices;
    unit /= choices;
    rows_[row] = row == kExitRow ? &LineSequence::ExitRow()[choice] : &LineSequence::Ordinary()[choice];
  }

  rowPlacements_.clear();
  std::array<uint8_t, kLines> counter{};
  for (;;) {
    // The new element is value-initialised, so columnCells starts at zero and the loop below can
    // or bits into it.
    RowPlacement& placed = rowPlacements_.emplace_back();
    placed.placements = counter;
    for (int row = 0; row < kLines; ++row) {
      const uint8_t cells = rows_[row]->Placements()[counter[row]].cells;
      for (int column = 0; column < kLines; ++column) {
        if (cells >> column & 1) placed.columnCells[column] |= static_cast<uint8_t>(1u << row);
      }
    }
    // Advances the counter like an odometer, row 0 fastest. When every row has wrapped to zero,
    // all combinations have been listed.
    int row = 0;
    for (; row < kLines; ++row) {
      if (++counter[row] < rows_[row]->Placements().size()) break;
      counter[row] = 0;
    }
    if (row == kLines) break;
  }

  const std::size_t count = rowPlacements_.size();
  words_ = (count + 63) / 64;
  fits_.assign(kLines * kSequenceCount * words_, 0);
  for (int column = 0; column < kLines; ++column) {
    for (int s = 0; s < kSequenceCount; ++s) {
      uint64_t* fits = Fits(column, s);
      for (std::size_t p = 0; p < count; ++p) {
        if (!FreeOf()[s][rowPlacements_[p].columnCells[column]].empty())
          fits[p / 64] |= uint64_t{1} << (p % 64);
      }
    }
  }
  intersections_.assign((kLines + 1) * words_, ~uint64_t{0});
  // Clears the bits beyond the last row placement: 70 placements take two words, and the second
  // keeps its low six bits. Deeper levels only and with this one, so the walk never meets an index
  // past the end of rowPlacements_.
  if (count % 64 != 0) intersections_[words_ - 1] = (uint64_t{1} << (count % 64)) - 1;
  WalkColumns(0, intersections_.data(), visit);
}

void LayoutEnumerator::WalkColumns(int column, const uint64_t* rows, const Visit& visit) {
  if (column == kLines) {
    VisitLayout(rows, visit);
    return;
  }
  // Each depth writes its own slice, so the rows read here stay intact across the recursive calls.
  // The vector must not be resized during the walk, because these pointers lead into it.
  uint64_t* next = &intersections_[(column + 1) * words_];
  for (int s = 0; s < kSequenceCount; ++s) {
    const uint64_t* fits = Fits(column, s);
    uint64_t any = 0;
    for (std::size_t w = 0; w < words_; ++w) any |= next[w] = rows[w] & fits[w];
    if (any == 0) continue;
    columns_[column] = &LineSequence::Ordinary()[s];
    WalkColumns(column + 1, next, visit);
  }
}

void LayoutEnumerator::VisitLayout(const uint64_t* rows, const Visit& visit) {
  // The pointer difference is valid because WalkColumns takes every column sequence from
  // Ordinary().
  const auto sequenceIndex = [](const LineSequence* line) {
    return static_cast<int>(line - LineSequence::Ordinary().data());
  };
  const auto freeColumn = [&](int column, const RowPlacement& placed) -> const std::vector<uint8_t>& {
    return FreeOf()[sequenceIndex(columns_[column])][placed.columnCells[column]];
  };

  // The board is built from the layout's first position; its blocks are numbered by their anchors
  // there, and the shifts say where each block's offset goes in a packed position.
  std::size_t word = 0;
  while (rows[word] == 0) ++word;
  // WalkColumns descends only with a nonempty intersection, so the scan above finds a set bit, and
  // front() below has a placement in every column.
  const RowPlacement& start = rowPlacements_[word * 64 + std::countr_zero(rows[word])];
  BoardCode code{};
  for (int row = 0; row < kLines; ++row) {
    const LineSequence& line = *rows_[row];
    const LineSequence::Placement& placement = line.Placements()[start.placements[row]];
    for (std::size_t b = 0; b < line.Lengths().size(); ++b) {
      code[row * 6 + placement.offsets[b]] = HorizontalCode(line, b);
    }
  }
  for (int column = 0; column < kLines; ++column) {
    const LineSequence& line = *columns_[column];
    const LineSequence::Placement& placement = line.Placements()[freeColumn(column, start).front()];
    for (std::size_t b = 0; b < line.Lengths().size(); ++b) {
      code[placement.offsets[b] * 6 + column] = VerticalCode(line, b);
    }
  }
  const PackedBoard board(code);

  // Lines 0 to 5 are the rows, 6 to 11 the columns; blocks of one line keep their order.
  std::array<std::array<int, 3>, 2 * kLines> shifts{};
  std::array<int, 2 * kLines> seen{};
  int block = 0;
  for (int cell = 0; cell < 36; ++cell) {
    if (code[cell] == 0) continue;
    const int line = code[cell] <= 3 ? cell / 6 : kLines + cell % 6;
    shifts[line][seen[line]++] = 3 * block++;
  }
  const auto packed = [&shifts](int line, const LineSequence& sequence, std::size_t placement) {
    const LineSequence::Placement& p = sequence.Placements()[placement];
    PackedBoard::Position position = 0;
    for (std::size_t b = 0; b < sequence.Lengths().size(); ++b) {
      position |= PackedBoard::Position{p.offsets[b]} << shifts[line][b];
    }
    return position;
  };
  std::array<std::array<PackedBoard::Position, kMostPlacements>, kLines> columnPositions;
  for (int column = 0; column < kLines; ++column) {
    // Entries past the sequence's placement count stay unset; the free lists hold only indices
    // below it.
    for (std::size_t p = 0; p < columns_[column]->Placements().size(); ++p) {
      columnPositions[column][p] = packed(kLines + column, *columns_[column], p);
    }
  }

  solved_.clear();
  for (std::size_t w = 0; w < words_; ++w) {
    for (uint64_t bits = rows[w]; bits != 0; bits &= bits - 1) {
      const RowPlacement& placed = rowPlacements_[w * 64 + std::countr_zero(bits)];
      PackedBoard::Position horizontal = 0;
      for (int row = 0; row < kLines; ++row) horizontal |= packed(row, *rows_[row], placed.placements[row]);
      std::array<const std::vector<uint8_t>*, kLines> free;
      for (int column = 0; column < kLines; ++column) free[column] = &freeColumn(column, placed);
      // Runs through every combination of free column placements; lists of two and three entries
      // with single ones elsewhere give six positions. Each block has bits of its own, so or joins
      // the parts.
      std::array<std::size_t, kLines> counter{};
      for (;;) {
        PackedBoard::Position position = horizontal;
        for (int column = 0; column < kLines; ++column) {
          position |= columnPositions[column][(*free[column])[counter[column]]];
        }
        solved_.push_back(position);
        int column = 0;
        for (; column < kLines; ++column) {
          if (++counter[column] < free[column]->size()) break;
          counter[column] = 0;
        }
        if (column == kLines) break;
      }
    }
  }
  visit(board, solved_);
}
