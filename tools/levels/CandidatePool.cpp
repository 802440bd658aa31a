/*
 * Keeps one list for each number of moves, sorted best first by Rank and cut off at perMoves_. Add
 * and Merge fill the lists, WouldKeep measures a candidate's figures against the last entry of a
 * full one, and WithMoves hands a list out for reading from the front.
 */
#include "levels/CandidatePool.h"

#include <algorithm>
#include <tuple>

namespace {

const std::vector<CandidatePool::Candidate> kNone;

auto Rank(const CandidatePool::Candidate& c) {
  // The lesser rank is the better, hence the minus: 4 and 7 choices both give -4, so the forced
  // moves decide between them.
  return std::make_tuple(-std::min(c.choices, CandidatePool::kEnoughChoices), c.forced, c.tieBreak, c.code);
}

}  // namespace

CandidatePool::CandidatePool(std::size_t perMoves) : perMoves_(perMoves) {}

bool CandidatePool::Better(const Candidate& a, const Candidate& b) {
  return Rank(a) < Rank(b);
}

bool CandidatePool::WouldKeep(int moves, int choices, int forced, uint64_t tieBreak) const {
  const auto found = byMoves_.find(moves);
  if (found == byMoves_.end() || found->second.size() < perMoves_) return true;
  Candidate probe;
  probe.choices = choices;
  probe.forced = forced;
  probe.tieBreak = tieBreak;
  // The least code, so that the probe stands before any candidate it ties with.
  return Better(probe, found->second.back());
}

void CandidatePool::Add(const Candidate& candidate) {
  std::vector<Candidate>& list = byMoves_[candidate.moves];
  const auto at = std::upper_bound(list.begin(), list.end(), candidate, Better);
  // The last place of a full list means no entry is worse; otherwise the insertion pushes the
  // worst one out.
  if (at == list.end() && list.size() >= perMoves_) return;
  list.insert(at, candidate);
  if (list.size() > perMoves_) list.pop_back();
}

void CandidatePool::Merge(const CandidatePool& other) {
  for (const auto& [moves, list] : other.byMoves_) {
    for (const Candidate& candidate : list) Add(candidate);
  }
}

const std::vector<CandidatePool::Candidate>& CandidatePool::WithMoves(int moves) const {
  const auto found = byMoves_.find(moves);
  return found == byMoves_.end() ? kNone : found->second;
}

std::map<int, std::size_t> CandidatePool::Counts() const {
  std::map<int, std::size_t> counts;
  for (const auto& [moves, list] : byMoves_) counts[moves] = list.size();
  return counts;
}
