#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "StageRecords.h"

namespace Kestrune::Zentavo::Server {

// The player's copy that the game uploads: the members the server keeps, checked on the way in.
struct UploadRecord {
  std::string name;
  std::int64_t coin = 0;
  std::int64_t stage = 1;
  std::int64_t solves = 0;
  std::int64_t signDay = 0;
  std::int64_t signTime = 0;
  std::int64_t levelReward = 0;
  std::int64_t starReward = 0;
  bool onlyGold = false;
  StageRecords stages;

  // The record in `doc` when every member is present in its form and range: counters non-negative
  // 32-bit integers, "stage" a level of the catalogue's `levelCount`, well-formed stage records.
  static std::optional<UploadRecord> Parse(const nlohmann::ordered_json& doc, int levelCount);
};

}  // namespace Kestrune::Zentavo::Server
