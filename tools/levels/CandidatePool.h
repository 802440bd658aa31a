#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "board/GameState.h"
#include "levels/PackedCode.h"

// The best levels found so far for each number of moves, a fixed number of each.
//
// The order of the candidates is total, so the pool holds the same candidates whatever order they
// come in and however they are shared out among pools that are merged afterwards: the generator's
// result does not depend on its number of threads.
class CandidatePool {
 public:
  // A level the generator may take: the hardest position of one set, with its rating.
  struct Candidate {
    PackedCode code;
    int moves = 0;
    int blocks = 0;
    int choices = 0;
    int forced = 0;
    // The number of positions in the level's set.
    uint32_t setSize = 0;
    // Orders candidates that rate the same; drawn from the code and the generator's seed.
    uint64_t tieBreak = 0;
  };

  // More choices than this do not make a first move any less obvious.
  static constexpr int kEnoughChoices = 4;

  // Keeps up to perMoves candidates for each number of moves.
  explicit CandidatePool(std::size_t perMoves);

  // True when a candidate with these figures and at most this many forced moves would be kept, so
  // that the costly part of its rating is only done when it can matter.
  bool WouldKeep(int moves, int choices, int forced, uint64_t tieBreak) const;
  // Takes the candidate in when it is among the best of its number of moves.
  void Add(const Candidate& candidate);
  // Takes in every candidate of the other pool.
  void Merge(const CandidatePool& other);

  // The candidates of one number of moves, best first.
  const std::vector<Candidate>& WithMoves(int moves) const;
  // The numbers of moves that have candidates, and how many.
  std::map<int, std::size_t> Counts() const;

  // True when a is a better level than b: more choices for the first move (up to kEnoughChoices),
  // then fewer forced moves, then the tie-break, then the code.
  static bool Better(const Candidate& a, const Candidate& b);

 private:
  std::size_t perMoves_;
  std::map<int, std::vector<Candidate>> byMoves_;
};
