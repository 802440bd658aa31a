#pragma once

#include <cstddef>

#include "board/GameState.h"
#include "levels/PackedCode.h"

// The identity of a set of mutually reachable positions: the least board code among its positions.
// Two positions have the same key exactly when one can be reached from the other.
class ClusterKey {
 public:
  // The key of the set that holds the position of the code (see PackedBoard for what the code must
  // be), found by exploring the whole set.
  static ClusterKey Of(const BoardCode& code);

  const PackedCode& Least() const { return least_; }
  // The number of positions in the set.
  std::size_t SetSize() const { return setSize_; }

  // Keys compare by their least codes alone.
  friend bool operator==(const ClusterKey& a, const ClusterKey& b) { return a.least_ == b.least_; }
  friend auto operator<=>(const ClusterKey& a, const ClusterKey& b) { return a.least_ <=> b.least_; }

 private:
  PackedCode least_;
  std::size_t setSize_ = 0;
};
