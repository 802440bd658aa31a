#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// A cell of the board: X is the row counted from the top, Y the column counted from the left.
// Values outside 0..5 occur as intermediate results (limits, differences).
struct DoubleIndex {
  int32_t X = 0;
  int32_t Y = 0;

  DoubleIndex() = default;
  constexpr DoubleIndex(int32_t indexX, int32_t indexY) : X(indexX), Y(indexY) {}

  // X * 6 + Y: 0 at the top-left cell, row by row.
  constexpr int32_t Flat() const { return X * 6 + Y; }

  friend constexpr bool operator==(DoubleIndex a, DoubleIndex b) { return a.X == b.X && a.Y == b.Y; }
  friend constexpr DoubleIndex operator+(DoubleIndex a, DoubleIndex b) { return {a.X + b.X, a.Y + b.Y}; }
  friend constexpr DoubleIndex operator-(DoubleIndex a, DoubleIndex b) { return {a.X - b.X, a.Y - b.Y}; }
  friend constexpr DoubleIndex operator*(DoubleIndex a, int32_t d) { return {a.X * d, a.Y * d}; }
};

template <>
struct std::hash<DoubleIndex> {
  size_t operator()(DoubleIndex d) const noexcept {
    return std::hash<uint64_t>{}((static_cast<uint64_t>(static_cast<uint32_t>(d.X)) << 32) |
                                 static_cast<uint32_t>(d.Y));
  }
};
