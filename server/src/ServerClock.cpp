/*
 * Tells the time from a single atomic that holds both mode and value: -1 means the system clock,
 * and another number is the frozen time itself, so Set(-1) lets the clock run again.
 */
#include "ServerClock.h"

#include <chrono>

namespace Kestrune::Zentavo::Server {

std::int64_t ServerClock::Now() const {
  const std::int64_t value = fixed.load();
  if (value != kSystem) return value;
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void ServerClock::Set(std::int64_t unixSeconds) {
  fixed.store(unixSeconds);
}

void ServerClock::Advance(std::int64_t seconds) {
  fixed.store(Now() + seconds);
}

}  // namespace Kestrune::Zentavo::Server
