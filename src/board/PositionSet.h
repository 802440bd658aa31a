#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/PackedBoard.h"

// Room for the positions reachable from the start of every level of the catalogue but the largest,
// so that a search's tables rarely grow.
inline constexpr std::size_t kExpectedPositions = 1 << 15;

// A set of packed positions: open addressing with linear probing in a table of a power of two
// slots, at most half full. A search makes one lookup per candidate move, so this is the hot path
// of every exploration.
class PositionSet {
 public:
  // Room for about expected positions before the table first grows.
  explicit PositionSet(std::size_t expected);

  // Adds the position; true when it was not there yet.
  bool Insert(PackedBoard::Position position) {
    PackedBoard::Position* const slots = slots_.data();
    const std::size_t mask = mask_;
    std::size_t slot = Slot(position);
    for (; slots[slot] != kEmpty; slot = (slot + 1) & mask) {
      if (slots[slot] == position) return false;
    }
    slots[slot] = position;
    if (++size_ * 2 > mask) Grow();
    return true;
  }
  // Starts loading the position's slot, so that several lookups of one expansion overlap their
  // wait for memory.
  void Prefetch(PackedBoard::Position position) const { __builtin_prefetch(&slots_[Slot(position)]); }
  bool Contains(PackedBoard::Position position) const;
  // Empties the set and keeps its table, however large it has grown, for the next fill.
  void Clear();

 private:
  // No position has all bits set: 18 blocks fill 54 bits at most.
  static constexpr PackedBoard::Position kEmpty = ~PackedBoard::Position{0};

  // Fibonacci hashing: positions differ in a few low bits, the multiplication spreads them over
  // the high bits that pick the slot.
  std::size_t Slot(PackedBoard::Position position) const {
    return static_cast<std::size_t>((position * 0x9E3779B97F4A7C15ull) >> shift_);
  }
  void Grow();

  std::vector<PackedBoard::Position> slots_;
  std::size_t mask_ = 0;
  int shift_ = 64;
  std::size_t size_ = 0;
};
