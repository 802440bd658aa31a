#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "board/SolveMove.h"

// A board code: the block code at each block's anchor cell (flat index X * 6 + Y), 0 elsewhere.
using BoardCode = std::array<int32_t, 36>;

// A board code as the key of a set of positions; the array is shared, not copied.
struct GameState {
  std::shared_ptr<const BoardCode> State;

  explicit GameState(std::shared_ptr<const BoardCode> state) : State(std::move(state)) {}

  // Element-wise over the cells.
  friend bool operator==(const GameState& a, const GameState& b) { return *a.State == *b.State; }
  // True for another GameState with the same cells; false for anything else.
  template <class Other>
  bool Equals(const Other& other) const {
    if constexpr (std::is_same_v<Other, GameState>) {
      return *this == other;
    } else {
      return false;
    }
  }
  bool Equals(std::nullptr_t) const { return false; }
  // h = 36, then h = h * 314159 + (v mod 100) for each cell, wrapping in signed 32 bits.
  int32_t GetHashCode() const;
};

template <>
struct std::hash<GameState> {
  size_t operator()(const GameState& state) const noexcept {
    return static_cast<uint32_t>(state.GetHashCode());
  }
};

// An entry of a search's path table: the position before the move, and the move.
struct MapInfo2 {
  std::shared_ptr<const BoardCode> Map;
  SolveMove SM;

  MapInfo2(std::shared_ptr<const BoardCode> map, SolveMove sm) : Map(std::move(map)), SM(sm) {}
};
