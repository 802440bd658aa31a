#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <stack>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "board/BoardString.h"
#include "board/GameState.h"
#include "board/MoveGenerator.h"
#include "board/PackedBoard.h"
#include "board/PuzzleSolver.h"
#include "board/ReachableSet.h"
#include "board/ReferencePositions.h"
#include "board/SolveMove.h"
#include "support/BoardText.h"

// The fast solver against a plain search that follows the game's own steps one by one: board codes
// as shared 36-cell arrays copied at every move, a set of GameState, a path table keyed by the
// identity of the arrays, a block table and an occupancy grid rebuilt for every position.
namespace {

using TestSupport::MovesText;
using TestSupport::ParseBoard;

using Code = std::shared_ptr<const BoardCode>;
using Table = std::vector<std::array<int32_t, 5>>;
using Grid = std::array<std::array<int32_t, 6>, 6>;

// What one search ended with.
struct Outcome {
  bool solved = false;
  int32_t levelNum = 0;
  int64_t candidates = 0;
  int32_t pauses = 0;
  std::size_t visited = 0;
  std::vector<SolveMove> moves;
};

// The game's search, step by step, with a stop when the frontier runs empty.
class LiteralSearch {
 public:
  explicit LiteralSearch(const BoardCode& start) : root_(std::make_shared<BoardCode>(start)) {
    for (const int32_t v : start) blockCount_ += v != 0 ? 1 : 0;
  }

  // The block table with the row first, in increasing flat index of the anchors.
  Table GetRealCuMapByCuMap(const BoardCode& cm) const {
    Table table(blockCount_);
    std::size_t row = 0;
    for (int j = 0; j < 36; ++j) {
      const int32_t v = cm[j];
      if (v == 0) continue;
      const int32_t length = v == 1 ? 2 : v == 2 ? 2 : v == 3 ? 3 : v == 4 ? 2 : 3;
      table[row++] = {j / 6, j % 6, v == 1 || v == 2 || v == 3 ? 1 : 0, v == 1 ? 1 : 0, length};
    }
    return table;
  }

  static Grid GetOneOne(const Table& cuMap) {
    Grid grid{};
    for (const auto& [x, y, style, type, length] : cuMap) {
      grid[x][y] = 1;
      for (int j = 1; j < length; ++j) {
        if (style == 1) {
          grid[x][y + j] = 1;
        } else {
          grid[x + j][y] = 1;
        }
      }
    }
    return grid;
  }

  static std::vector<SolveMove> GetListSMByMap(const Table& cuMap) {
    const Grid grid = GetOneOne(cuMap);
    std::vector<SolveMove> moves;
    for (const auto& [x, y, style, type, length] : cuMap) {
      const DoubleIndex from(x, y);
      if (style == 1) {
        for (int c = y - 1; c >= 0 && grid[x][c] == 0; --c) moves.emplace_back(from, DoubleIndex(x, c));
        for (int k = 1; y + k + length - 1 <= 5 && grid[x][y + k + length - 1] == 0; ++k) {
          moves.emplace_back(from, DoubleIndex(x, y + k));
        }
      } else {
        for (int r = x - 1; r >= 0 && grid[r][y] == 0; --r) moves.emplace_back(from, DoubleIndex(r, y));
        for (int k = 1; x + k + length - 1 <= 5 && grid[x + k + length - 1][y] == 0; ++k) {
          moves.emplace_back(from, DoubleIndex(x + k, y));
        }
      }
    }
    return moves;
  }

  // The code after the move; null (the game's empty array) when that position was reached before.
  Code ChangeCuMap(const SolveMove& sm, const BoardCode& cuMap) const {
    auto child = std::make_shared<BoardCode>(cuMap);
    const int s = sm.StartIndex.X * 6 + sm.StartIndex.Y;
    const int e = sm.EndIndex.X * 6 + sm.EndIndex.Y;
    (*child)[s] = 0;
    (*child)[e] = cuMap[s];
    if (cuMapList_.count(GameState(child)) != 0) return nullptr;
    return child;
  }

  static bool IsWinner(const BoardCode& cuMap) { return cuMap[16] == 1; }

  std::stack<SolveMove> GetLSMByDicMap(Code cuMap) const {
    std::stack<SolveMove> moves;
    for (auto entry = mapDic_.find(cuMap); entry != mapDic_.end(); entry = mapDic_.find(cuMap)) {
      moves.push(entry->second.SM);
      cuMap = entry->second.Map;
    }
    return moves;
  }

  Outcome SolveSolve() {
    Outcome outcome;
    cuMapList_.insert(GameState(root_));
    std::vector<Code> nextLevel{root_};
    while (!nextLevel.empty()) {
      ++outcome.levelNum;
      const std::vector<Code> level = nextLevel;
      nextLevel.clear();
      for (const Code& cm : level) {
        for (const SolveMove& sm : GetListSMByMap(GetRealCuMapByCuMap(*cm))) {
          const Code child = ChangeCuMap(sm, *cm);
          if (child != nullptr) {
            cuMapList_.insert(GameState(child));
            mapDic_.emplace(child, MapInfo2(cm, sm));
            nextLevel.push_back(child);
            if (IsWinner(*child)) {
              outcome.solved = true;
              outcome.visited = cuMapList_.size();
              for (std::stack<SolveMove> path = GetLSMByDicMap(child); !path.empty(); path.pop()) {
                outcome.moves.push_back(path.top());
              }
              return outcome;
            }
          }
          if (++outcome.candidates % 2000 == 0) ++outcome.pauses;
        }
      }
    }
    outcome.visited = cuMapList_.size();
    return outcome;
  }

 private:
  Code root_;
  std::size_t blockCount_ = 0;
  std::unordered_set<GameState> cuMapList_;
  // std::shared_ptr hashes and compares by the address it holds: the identity of the array.
  std::unordered_map<Code, MapInfo2> mapDic_;
};

// The fast solver's outcome, or nothing when the search examines more than limit candidates.
std::optional<Outcome> FastOutcome(const BoardCode& start, int64_t limit) {
  PuzzleSolver solver(start);
  while (solver.Step() == PuzzleSolver::Status::Running) {
    if (solver.CandidateCount() > limit) return std::nullopt;
  }
  Outcome outcome;
  outcome.solved = solver.GetStatus() == PuzzleSolver::Status::Solved;
  outcome.levelNum = solver.LevelNum();
  outcome.candidates = solver.CandidateCount();
  outcome.pauses = solver.PauseCount();
  outcome.visited = solver.VisitedCount();
  outcome.moves = solver.Solution();
  return outcome;
}

// A uniform pick in [0, n) that gives the same sequence with every standard library.
std::size_t Pick(std::mt19937_64& rng, std::size_t n) {
  return static_cast<std::size_t>(rng() % n);
}

// The position after a number of random legal moves (moves made with the game's own move list).
BoardCode Walk(BoardCode code, int length, std::mt19937_64& rng) {
  const LiteralSearch rules(code);
  for (int step = 0; step < length; ++step) {
    const std::vector<SolveMove> moves = rules.GetListSMByMap(rules.GetRealCuMapByCuMap(code));
    if (moves.empty()) break;
    const SolveMove& m = moves[Pick(rng, moves.size())];
    code[m.EndIndex.X * 6 + m.EndIndex.Y] = code[m.StartIndex.X * 6 + m.StartIndex.Y];
    code[m.StartIndex.X * 6 + m.StartIndex.Y] = 0;
  }
  return code;
}

// A board of random blocks: the goal block somewhere in row 2, then up to tries blocks of random
// kind dropped on random cells, each kept when it fits.
BoardCode RandomBoard(int tries, std::mt19937_64& rng) {
  std::array<bool, 36> used{};
  BoardCode code{};
  const auto place = [&](int32_t id, int row, int column) {
    const bool horizontal = id <= 3;
    const int length = id == 3 || id == 5 ? 3 : 2;
    if ((horizontal ? column : row) + length > 6) return;
    for (int k = 0; k < length; ++k) {
      if (used[(row + (horizontal ? 0 : k)) * 6 + column + (horizontal ? k : 0)]) return;
    }
    for (int k = 0; k < length; ++k)
      used[(row + (horizontal ? 0 : k)) * 6 + column + (horizontal ? k : 0)] = true;
    code[row * 6 + column] = id;
  };
  place(1, 2, static_cast<int>(Pick(rng, 4)));
  for (int t = 0; t < tries; ++t) {
    place(static_cast<int32_t>(2 + Pick(rng, 4)), static_cast<int>(Pick(rng, 6)),
          static_cast<int>(Pick(rng, 6)));
  }
  return code;
}

// One slice of the comparison: its own boards and seed, so that slices run side by side.
struct Shard {
  int index;
  // Boards to walk from: catalogue strings, and random boards made with these many tries each.
  std::vector<std::string_view> boards;
  std::vector<int> randomTries;
};

void PrintTo(const Shard& shard, std::ostream* out) {
  *out << "shard " << shard.index;
}

// Positions each slice compares; with the eight slices below that makes 10,400.
constexpr std::size_t kPositionsPerShard = 1300;
// Searches longer than this are left out: the plain search pays microseconds per candidate.
constexpr int64_t kCandidateLimit = 20000;
constexpr int kLongestWalk = 40;

class SolverDifferentialTest : public ::testing::TestWithParam<Shard> {};

TEST_P(SolverDifferentialTest, MatchesThePlainSearchMoveForMove) {
  const Shard& shard = GetParam();
  std::mt19937_64 rng(0x5eed0000u + static_cast<unsigned>(shard.index));
  std::vector<BoardCode> starts;
  for (const std::string_view board : shard.boards) {
    const BoardCode start = ParseBoard(board);
    starts.push_back(start);
    // Walks from along the solution reach the cheap searches near the exit, too.
    BoardCode along = start;
    const std::optional<Outcome> solution = FastOutcome(start, std::numeric_limits<int64_t>::max());
    for (const SolveMove& m : solution->moves) {
      along[m.EndIndex.X * 6 + m.EndIndex.Y] = along[m.StartIndex.X * 6 + m.StartIndex.Y];
      along[m.StartIndex.X * 6 + m.StartIndex.Y] = 0;
      starts.push_back(along);
    }
  }
  for (const int tries : shard.randomTries) starts.push_back(RandomBoard(tries, rng));

  std::unordered_set<GameState> seen;
  std::size_t compared = 0;
  std::size_t solved = 0;
  for (int attempt = 0; compared < kPositionsPerShard && attempt < 20 * static_cast<int>(kPositionsPerShard);
       ++attempt) {
    const BoardCode position =
        Walk(starts[Pick(rng, starts.size())], static_cast<int>(Pick(rng, kLongestWalk + 1)), rng);
    if (!seen.insert(GameState(std::make_shared<BoardCode>(position))).second) continue;
    const std::optional<Outcome> outcome = FastOutcome(position, kCandidateLimit);
    if (!outcome || outcome->candidates > kCandidateLimit) continue;
    const Outcome& fast = *outcome;
    const Outcome plain = LiteralSearch(position).SolveSolve();
    const std::string board = BoardString::Write(position);
    ASSERT_EQ(fast.solved, plain.solved) << board;
    ASSERT_EQ(MovesText(fast.moves), MovesText(plain.moves)) << board;
    ASSERT_EQ(fast.levelNum, plain.levelNum) << board;
    ASSERT_EQ(fast.candidates, plain.candidates) << board;
    ASSERT_EQ(fast.pauses, plain.pauses) << board;
    ASSERT_EQ(fast.visited, plain.visited) << board;
    ++compared;
    solved += fast.solved ? 1 : 0;
  }
  EXPECT_EQ(compared, kPositionsPerShard);
  RecordProperty("solved", static_cast<int>(solved));
}

// The generator keeps the occupancy of the last position it saw and updates it by the blocks that
// differ; positions in a random order make it update many blocks at once.
TEST(MoveGeneratorTest, ListsTheGamesMovesForPositionsInAnyOrder) {
  std::mt19937_64 rng(0x5eed1234u);
  for (const ReferencePosition& reference : kReferencePositions) {
    const PackedBoard board(ParseBoard(reference.board));
    std::vector<PackedBoard::Position> positions = ReachableSet(board).Positions();
    for (std::size_t i = positions.size() - 1; i > 0; --i)
      std::swap(positions[i], positions[Pick(rng, i + 1)]);
    // Cut by erasing: GCC at -O3 warns about the growing branch of a resize that only shrinks.
    if (positions.size() > 2000) positions.erase(positions.begin() + 2000, positions.end());

    MoveGenerator generator(board);
    MoveGenerator::ChildList children;
    for (const PackedBoard::Position position : positions) {
      const BoardCode code = board.Code(position);
      const LiteralSearch rules(code);
      const std::vector<SolveMove> moves = rules.GetListSMByMap(rules.GetRealCuMapByCuMap(code));
      const int count = generator.Children(position, children);
      ASSERT_EQ(static_cast<std::size_t>(count), moves.size()) << BoardString::Write(code);
      for (int c = 0; c < count; ++c) {
        ASSERT_EQ(MovesText({board.MoveBetween(position, children[c])}), MovesText({moves[c]}))
            << BoardString::Write(code) << " move " << c;
      }
    }
  }
}

std::vector<std::string_view> ReferenceBoards(std::size_t first, std::size_t count) {
  std::vector<std::string_view> boards;
  for (std::size_t i = first; i < first + count; ++i) boards.push_back(kReferencePositions[i].board);
  return boards;
}

INSTANTIATE_TEST_SUITE_P(
    Shards, SolverDifferentialTest,
    ::testing::Values(
        Shard{0, ReferenceBoards(0, 2), {}}, Shard{1, ReferenceBoards(2, 1), {}},
        Shard{2, ReferenceBoards(3, 1), {}}, Shard{3, ReferenceBoards(4, 1), {}},
        // Sparse boards: long slides and unsolvable goal rows.
        Shard{4, {}, {0, 1, 2, 3, 4, 5, 6, 8, 10, 12}},
        // Crowded boards: many blocks, several on one line, few moves each.
        Shard{5, {}, {40, 60, 80, 100, 150, 200, 300, 400, 600, 1000}},
        Shard{6, {}, {10, 14, 18, 22, 26, 30, 35, 40, 45, 50, 55, 60}},
        // Hand-made boards: lines holding three blocks, an unsolvable exit row, a full board.
        Shard{7,
              {"0,0,1,0,2 2,0,1,0,2 4,0,1,0,2 0,2,1,1,2 2,2,1,0,2 0,5,1,0,2 2,5,1,0,2 4,5,1,0,2",
               "0,2,1,1,2 4,2,1,0,2 3,0,0,0,3 5,3,0,0,3 0,3,1,0,3",
               "0,0,0,0,2 1,0,0,0,2 2,0,0,0,2 3,0,0,0,2 4,0,0,0,2 5,0,0,0,2 0,2,1,1,2 2,2,1,0,2 4,2,1,0,2 "
               "0,3,1,0,2 2,3,1,0,2 4,3,1,0,2 0,4,1,0,2 2,4,1,0,2 4,4,1,0,2 0,5,1,0,2 2,5,1,0,2 4,5,1,0,2",
               "0,2,1,1,2 2,0,0,0,2 2,2,0,0,3 3,1,0,0,3 4,2,0,0,3 5,0,0,0,2 0,0,1,0,2 0,5,1,0,3 3,5,1,0,2"},
              {7, 9, 11, 13, 15, 17, 19, 21, 23, 25}}),
    [](const ::testing::TestParamInfo<Shard>& info) { return "Shard" + std::to_string(info.param.index); });

}  // namespace
