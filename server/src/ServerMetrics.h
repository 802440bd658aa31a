#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace Kestrune::Zentavo::Server {

// The counters of one process for /metrics, in the Prometheus text format. Every label value comes from a
// fixed set (endpoint names, statuses, limit names), so the series cannot grow with what clients send.
class ServerMetrics {
 public:
  // One answered request of `endpoint` with `status`, `seconds` after it had arrived whole.
  void Request(std::string_view endpoint, int status, double seconds);
  // A request refused by the limit named `limit` ("address", "device", "eventLines").
  void RateLimited(std::string_view limit);
  // A request that failed in the database.
  void DatabaseError();
  // The exposition, with the gauge of open connections.
  std::string Text(int openConnections) const;

  static constexpr std::array<double, 12> kBuckets{0.0005, 0.001, 0.0025, 0.005, 0.01, 0.02,
                                                   0.05,   0.1,   0.25,   0.5,   1,    2.5};

 private:
  struct Histogram {
    std::array<std::uint64_t, kBuckets.size()> buckets{};
    std::uint64_t count = 0;
    double sum = 0;
  };

  mutable std::mutex mutex;
  std::map<std::pair<std::string, int>, Histogram> requests;
  std::map<std::string, std::uint64_t, std::less<>> rateLimited;
  std::uint64_t databaseErrors = 0;
};

}  // namespace Kestrune::Zentavo::Server
