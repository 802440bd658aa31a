/*
 * Looks up packs in one table of adjoining inclusive bands, so 13 moves fall in pack 1 and 14 in
 * pack 2.
 */
#include "levels/PackBands.h"

#include <array>
#include <climits>

namespace {

constexpr std::array<PackBands::Band, PackBands::kPackCount> kBands{{
    {1, 7},
    {8, 13},
    {14, 19},
    {20, 26},
    {27, 35},
    {36, INT_MAX},
}};

}  // namespace

PackBands::Band PackBands::Of(int pack) {
  // A pack outside the table, negative ones included, makes at() throw std::out_of_range.
  return kBands.at(static_cast<std::size_t>(pack));
}

std::optional<int> PackBands::PackOf(int moves) {
  for (int pack = 0; pack < kPackCount; ++pack) {
    if (moves >= kBands[pack].lowest && moves <= kBands[pack].highest) return pack;
  }
  return std::nullopt;
}

std::string PackBands::Describe(int pack) {
  const Band band = Of(pack);
  if (band.highest == INT_MAX) return std::to_string(band.lowest) + " or more moves";
  return std::to_string(band.lowest) + " to " + std::to_string(band.highest) + " moves";
}
