/*
 * Keeps a bucket per key that starts full and is refilled by elapsed time when Allow looks at it,
 * so no timer is needed; one mutex guards the table.
 */
#include "RateLimiter.h"

#include <algorithm>

namespace Kestrune::Zentavo::Server {
namespace {

constexpr std::size_t kMaxBuckets = 100000;

}  // namespace

RateLimiter::RateLimiter(const RateSettings& settings) : settings(settings) {}

double RateLimiter::Refilled(const Bucket& bucket, Clock::time_point now) const {
  const double elapsed = std::chrono::duration<double>(now - bucket.refilled).count();
  // At 2 tokens a second and a burst of 10, a bucket of 3 holds 7 after 2 seconds and 10 after 5.
  return std::min(settings.burst, bucket.tokens + elapsed * settings.perSecond);
}

void RateLimiter::ForgetFullBuckets(Clock::time_point now) {
  // A full bucket equals the one try_emplace would create anew.
  std::erase_if(buckets, [&](const auto& entry) { return Refilled(entry.second, now) >= settings.burst; });
}

bool RateLimiter::Allow(std::string_view key, double cost) {
  if (settings.perSecond <= 0) return true;
  const Clock::time_point now = Clock::now();
  std::lock_guard lock(mutex);
  if (buckets.size() >= kMaxBuckets) ForgetFullBuckets(now);
  auto [it, inserted] = buckets.try_emplace(std::string(key), Bucket{settings.burst, now});
  Bucket& bucket = it->second;
  if (!inserted) bucket = {Refilled(bucket, now), now};
  if (bucket.tokens < cost) return false;
  bucket.tokens -= cost;
  return true;
}

}  // namespace Kestrune::Zentavo::Server
