#pragma once

#include <cstdint>
#include <optional>

#include "ServerConfig.h"

namespace Kestrune::Zentavo::Server {

// Numbers the ranking periods: period 0 begins at the configured start, period n n lengths later.
class RankCalendar {
 public:
  explicit RankCalendar(const RankSettings& settings);
  // The period running at `now`, none before the first one begins.
  std::optional<std::int64_t> PeriodAt(std::int64_t now) const;
  // When `period` begins.
  std::int64_t StartOf(std::int64_t period) const;
  // The start of the period running at `now`, or of the first one when none runs yet.
  std::int64_t CurrentStart(std::int64_t now) const;

 private:
  RankSettings settings;
};

}  // namespace Kestrune::Zentavo::Server
