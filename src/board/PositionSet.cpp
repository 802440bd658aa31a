/*
 * Builds, searches, empties and doubles the hash table; mask_ and shift_ both follow from its size
 * and must change with it.
 */
#include "board/PositionSet.h"

#include <algorithm>
#include <bit>

PositionSet::PositionSet(std::size_t expected) {
  // Twice the expected count, rounded up to a power of two: 32768 expected gives 65536 slots, mask
  // 65535 and shift 48.
  const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(16, expected * 2));
  slots_.assign(capacity, kEmpty);
  mask_ = capacity - 1;
  shift_ = 64 - std::countr_zero(capacity);
}

bool PositionSet::Contains(PackedBoard::Position position) const {
  for (std::size_t slot = Slot(position); slots_[slot] != kEmpty; slot = (slot + 1) & mask_) {
    if (slots_[slot] == position) return true;
  }
  return false;
}

void PositionSet::Clear() {
  std::fill(slots_.begin(), slots_.end(), kEmpty);
  size_ = 0;
}

void PositionSet::Grow() {
  std::vector<PackedBoard::Position> old = std::move(slots_);
  slots_.assign(old.size() * 2, kEmpty);
  mask_ = slots_.size() - 1;
  // A doubled table takes one more hash bit, so each position has to be placed again.
  --shift_;
  for (const PackedBoard::Position position : old) {
    if (position == kEmpty) continue;
    std::size_t slot = Slot(position);
    while (slots_[slot] != kEmpty) slot = (slot + 1) & mask_;
    slots_[slot] = position;
  }
}
