#pragma once

#include <atomic>
#include <cstdint>

namespace Kestrune::Zentavo::Server {

// The server's time in Unix seconds: the system clock, or a time that tests set so that they can
// step through ranking periods without waiting.
class ServerClock {
 public:
  // Unix seconds now.
  std::int64_t Now() const;
  // Freezes the clock at `unixSeconds` until the next `Set`.
  void Set(std::int64_t unixSeconds);
  // Freezes the clock `seconds` after now.
  void Advance(std::int64_t seconds);

 private:
  static constexpr std::int64_t kSystem = -1;
  std::atomic<std::int64_t> fixed{kSystem};
};

}  // namespace Kestrune::Zentavo::Server
