#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/Messages.h"

namespace Kestrune::Zentavo::Server {

// A player's stage records, one per unlocked level: [position, stars 0-3, 0, stars gained by the last
// finish 0-3, time of the last finish].
class StageRecords {
 public:
  using Record = Protocol::StageRecord;

  // The records of `array` when it is well formed and holds at most `levelCount` of them.
  static std::optional<StageRecords> Parse(const nlohmann::ordered_json& array, int levelCount);
  // `records`, read by the protocol, when they are at most `levelCount`.
  static std::optional<StageRecords> FromRecords(std::vector<Record> records, int levelCount);
  // The records as the game writes them.
  nlohmann::ordered_json ToJson() const;
  // The records as the stores keep them: five 32-bit little-endian integers each.
  std::string Pack() const;
  // Reads what `Pack` wrote; throws std::runtime_error when `bytes` cannot be such a text.
  static StageRecords Unpack(std::string_view bytes);

  // Stars won since `before`: the rise of each level's best, counting levels that `before` lacks.
  std::int64_t GainsOver(const StageRecords& before) const;
  // `newer`'s records, keeping every level's best stars and any level that only this copy holds, so an
  // upload from a stale install never takes progress away.
  StageRecords MergedWith(const StageRecords& newer) const;

  // The records in level order.
  const std::vector<Record>& Records() const { return records; }

 private:
  std::vector<Record> records;
};

}  // namespace Kestrune::Zentavo::Server
