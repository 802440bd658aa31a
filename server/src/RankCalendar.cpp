/*
 * Maps Unix seconds to period numbers and back by integer arithmetic on the configured start and
 * length; a moment exactly on a boundary belongs to the period that begins there.
 */
#include "RankCalendar.h"

namespace Kestrune::Zentavo::Server {

RankCalendar::RankCalendar(const RankSettings& settings) : settings(settings) {}

std::optional<std::int64_t> RankCalendar::PeriodAt(std::int64_t now) const {
  if (now < settings.startTime) return std::nullopt;
  // The check above keeps the difference from being negative, so the division rounds down: with a
  // period of 100, 199 seconds after the start is still period 1.
  return (now - settings.startTime) / settings.period;
}

std::int64_t RankCalendar::StartOf(std::int64_t period) const {
  return settings.startTime + period * settings.period;
}

std::int64_t RankCalendar::CurrentStart(std::int64_t now) const {
  return StartOf(PeriodAt(now).value_or(0));
}

}  // namespace Kestrune::Zentavo::Server
