#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "ServerConfig.h"

namespace Kestrune::Zentavo::Server {

// One token bucket per key (a device token or an address), shared by the server's threads.
class RateLimiter {
 public:
  explicit RateLimiter(const RateSettings& settings);
  // Takes `cost` tokens from `key`'s bucket; false (taking none) when it holds fewer. Always true when
  // the limit is off.
  bool Allow(std::string_view key, double cost = 1);

 private:
  using Clock = std::chrono::steady_clock;
  struct Bucket {
    double tokens = 0;
    Clock::time_point refilled;
  };
  // Buckets that have refilled completely carry no state worth keeping, so a flood of distinct keys
  // cannot grow the table without end.
  void ForgetFullBuckets(Clock::time_point now);
  // The tokens `bucket` holds at `now`.
  double Refilled(const Bucket& bucket, Clock::time_point now) const;

  RateSettings settings;
  std::mutex mutex;
  std::unordered_map<std::string, Bucket> buckets;
};

}  // namespace Kestrune::Zentavo::Server
