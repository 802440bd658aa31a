/*
 * Converts stage records between the protocol's JSON, the packed bytes of the stores and a vector
 * in memory, and compares or merges two copies. Parse and FromRecords limit how many records come
 * in, while Unpack checks only the byte length. Comparing and merging pair records by index, not
 * by the position stored in them.
 */
#include "StageRecords.h"

#include <algorithm>
#include <stdexcept>

namespace Kestrune::Zentavo::Server {
namespace {

constexpr std::size_t kStars = 1;

}  // namespace

std::optional<StageRecords> StageRecords::Parse(const nlohmann::ordered_json& array, int levelCount) {
  auto records = Protocol::ReadStageRecords(array);
  if (!records) return std::nullopt;
  return FromRecords(std::move(*records), levelCount);
}

std::optional<StageRecords> StageRecords::FromRecords(std::vector<Record> records, int levelCount) {
  // An empty list is refused too, so a parsed result holds at least one record.
  if (records.empty() || records.size() > static_cast<std::size_t>(levelCount)) return std::nullopt;
  StageRecords result;
  result.records = std::move(records);
  return result;
}

nlohmann::ordered_json StageRecords::ToJson() const {
  return Protocol::WriteStageRecords(records);
}

std::string StageRecords::Pack() const {
  std::string bytes;
  bytes.reserve(records.size() * sizeof(Record) / 2);
  for (const Record& record : records) {
    for (const std::int64_t value : record) {
      // Lowest byte first: 258 becomes 2, 1, 0, 0.
      const auto word = static_cast<std::uint32_t>(value);
      for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((word >> shift) & 0xff));
    }
  }
  return bytes;
}

StageRecords StageRecords::Unpack(std::string_view bytes) {
  constexpr std::size_t kRecordBytes = 5 * 4;
  if (bytes.size() % kRecordBytes != 0) throw std::runtime_error("stored stage records are damaged");
  StageRecords result;
  result.records.resize(bytes.size() / kRecordBytes);
  std::size_t at = 0;
  for (Record& record : result.records) {
    for (std::int64_t& value : record) {
      std::uint32_t word = 0;
      for (int shift = 0; shift < 32; shift += 8)
        word |= std::uint32_t{static_cast<unsigned char>(bytes[at++])} << shift;
      // Passing through 32 signed bits restores the sign, so 0xffffffff reads back as -1.
      value = static_cast<std::int32_t>(word);
    }
  }
  return result;
}

std::int64_t StageRecords::GainsOver(const StageRecords& before) const {
  std::int64_t gains = 0;
  for (std::size_t k = 0; k < records.size(); ++k) {
    const std::int64_t previous = k < before.records.size() ? before.records[k][kStars] : 0;
    // A drop counts as zero and cannot cancel another level's rise: stars 2, 1, 3 over 1, 3 give 1
    // + 0 + 3 = 4.
    gains += std::max<std::int64_t>(0, records[k][kStars] - previous);
  }
  return gains;
}

StageRecords StageRecords::MergedWith(const StageRecords& newer) const {
  StageRecords merged = newer;
  for (std::size_t k = 0; k < records.size(); ++k) {
    if (k < merged.records.size()) {
      // Only the stars are merged; the record's other values stay the newer ones.
      merged.records[k][kStars] = std::max(merged.records[k][kStars], records[k][kStars]);
    } else {
      // Here k equals the merged size, so the appended record keeps its index.
      merged.records.push_back(records[k]);
    }
  }
  return merged;
}

}  // namespace Kestrune::Zentavo::Server
