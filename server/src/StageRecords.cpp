/*
 * Checks, packs and compares the per-level records of a player. Parse admits uploaded JSON only
 * when it is complete, Pack and Unpack carry the records to and from a fixed-width byte form, and
 * GainsOver and MergedWith compare two copies level by level. Both pair records by their index in
 * the vector, which Parse guarantees to equal the position stored in each record.
 */
#include "StageRecords.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace Kestrune::Zentavo::Server {
namespace {

constexpr std::size_t kStars = 1;
constexpr std::size_t kGain = 3;
constexpr std::size_t kTime = 4;

// The game reads every number back as a 32-bit integer.
bool IsInt32(const nlohmann::ordered_json& value) {
  // A number with a fraction part, even 3.0, is a float to the JSON library and fails here.
  if (!value.is_number_integer()) return false;
  const auto number = value.get<std::int64_t>();
  return number >= std::numeric_limits<std::int32_t>::min() &&
         number <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

std::optional<StageRecords> StageRecords::Parse(const nlohmann::ordered_json& array, int levelCount) {
  // An empty array is refused too, so a parsed result holds at least one record.
  if (!array.is_array() || array.empty() || array.size() > static_cast<std::size_t>(levelCount)) {
    return std::nullopt;
  }
  StageRecords result;
  result.records.reserve(array.size());
  for (std::size_t k = 0; k < array.size(); ++k) {
    const auto& entry = array[k];
    if (!entry.is_array() || entry.size() != 5) return std::nullopt;
    Record record{};
    for (std::size_t i = 0; i < record.size(); ++i) {
      if (!IsInt32(entry[i])) return std::nullopt;
      record[i] = entry[i].get<std::int64_t>();
    }
    const bool starsOk =
        record[kStars] >= 0 && record[kStars] <= 3 && record[kGain] >= 0 && record[kGain] <= 3;
    // Positions must run 0, 1, 2 without gap or duplicate; one bad record refuses the whole array.
    if (record[0] != static_cast<std::int64_t>(k) || !starsOk || record[kTime] < 0) return std::nullopt;
    result.records.push_back(record);
  }
  return result;
}

nlohmann::ordered_json StageRecords::ToJson() const {
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const Record& record : records) array.push_back(record);
  return array;
}

std::string StageRecords::Pack() const {
  std::string bytes;
  bytes.reserve(records.size() * sizeof(Record) / 2);
  for (const Record& record : records) {
    for (const std::int64_t value : record) {
      const auto word = static_cast<std::uint32_t>(value);
      // Lowest byte first, whatever the machine's order: 258 becomes 02 01 00 00.
      for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((word >> shift) & 0xff));
    }
  }
  return bytes;
}

StageRecords StageRecords::Unpack(std::string_view bytes) {
  constexpr std::size_t kRecordBytes = 5 * 4;
  // Only the length is checked; no bytes at all give no records.
  if (bytes.size() % kRecordBytes != 0) throw std::runtime_error("stored stage records are damaged");
  StageRecords result;
  result.records.resize(bytes.size() / kRecordBytes);
  std::size_t at = 0;
  for (Record& record : result.records) {
    for (std::int64_t& value : record) {
      std::uint32_t word = 0;
      for (int shift = 0; shift < 32; shift += 8)
        word |= std::uint32_t{static_cast<unsigned char>(bytes[at++])} << shift;
      // The signed cast brings negatives back: ff ff ff ff reads as -1, not 4294967295.
      value = static_cast<std::int32_t>(word);
    }
  }
  return result;
}

std::int64_t StageRecords::GainsOver(const StageRecords& before) const {
  std::int64_t gains = 0;
  for (std::size_t k = 0; k < records.size(); ++k) {
    const std::int64_t previous = k < before.records.size() ? before.records[k][kStars] : 0;
    // A level that fell counts as 0 and cancels no rise: from stars 2, 3 to 3, 1, 2 the gains are
    // 1 + 0 + 2 = 3.
    gains += std::max<std::int64_t>(0, records[k][kStars] - previous);
  }
  return gains;
}

StageRecords StageRecords::MergedWith(const StageRecords& newer) const {
  StageRecords merged = newer;
  for (std::size_t k = 0; k < records.size(); ++k) {
    if (k < merged.records.size()) {
      // Only the stars take the maximum; the level's other numbers stay those of the newer copy.
      merged.records[k][kStars] = std::max(merged.records[k][kStars], records[k][kStars]);
    } else {
      // Here k equals the merged size, so the appended record lands at its own index.
      merged.records.push_back(records[k]);
    }
  }
  return merged;
}

}  // namespace Kestrune::Zentavo::Server
