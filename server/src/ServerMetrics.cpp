/*
 * Counts answered requests, rate-limit refusals and database failures in memory and prints them on
 * demand as Prometheus text. The recording methods and Text take the same mutex, so a scrape sees
 * one consistent state and holds up recording while it formats. The counters start at zero with
 * the object and only rise; the number of open connections is not kept here but handed to Text by
 * its caller.
 */
#include "ServerMetrics.h"

#include <cstdio>

namespace Kestrune::Zentavo::Server {

void ServerMetrics::Request(std::string_view endpoint, int status, double seconds) {
  std::lock_guard lock(mutex);
  Histogram& histogram = requests[{std::string(endpoint), status}];
  // Buckets are cumulative, as Prometheus expects: 0.003 seconds raises the nine buckets from
  // 0.005 up to 2.5. A request of 3 seconds raises none of them and shows only in count, which
  // Text prints as the +Inf bucket.
  for (std::size_t i = 0; i < kBuckets.size(); ++i) {
    if (seconds <= kBuckets[i]) ++histogram.buckets[i];
  }
  ++histogram.count;
  histogram.sum += seconds;
}

void ServerMetrics::RateLimited(std::string_view limit) {
  std::lock_guard lock(mutex);
  // The map's transparent comparison finds a string_view directly, so a string is built only the
  // first time a limit is hit. Until then that limit has no line in the output.
  auto found = rateLimited.find(limit);
  if (found == rateLimited.end()) found = rateLimited.try_emplace(std::string(limit), 0).first;
  ++found->second;
}

void ServerMetrics::DatabaseError() {
  std::lock_guard lock(mutex);
  ++databaseErrors;
}

std::string ServerMetrics::Text(int openConnections) const {
  std::lock_guard lock(mutex);
  std::string text;
  char line[1024];
  text +=
      "# HELP zentavo_http_request_duration_seconds Time from a request's last byte to its answer; _count is "
      "the "
      "number of requests.\n"
      "# TYPE zentavo_http_request_duration_seconds histogram\n";
  for (const auto& [key, histogram] : requests) {
    const auto& [endpoint, status] = key;
    // Label values are printed without escaping, so endpoint names must hold no quote, backslash
    // or line break. The same goes for the limit names below.
    for (std::size_t i = 0; i < kBuckets.size(); ++i) {
      std::snprintf(
          line, sizeof line,
          "zentavo_http_request_duration_seconds_bucket{endpoint=\"%s\",status=\"%d\",le=\"%g\"} %llu\n",
          endpoint.c_str(), status, kBuckets[i], static_cast<unsigned long long>(histogram.buckets[i]));
      text += line;
    }
    std::snprintf(
        line, sizeof line,
        "zentavo_http_request_duration_seconds_bucket{endpoint=\"%s\",status=\"%d\",le=\"+Inf\"} %llu\n"
        "zentavo_http_request_duration_seconds_sum{endpoint=\"%s\",status=\"%d\"} %.6f\n"
        "zentavo_http_request_duration_seconds_count{endpoint=\"%s\",status=\"%d\"} %llu\n",
        endpoint.c_str(), status, static_cast<unsigned long long>(histogram.count), endpoint.c_str(), status,
        histogram.sum, endpoint.c_str(), status, static_cast<unsigned long long>(histogram.count));
    text += line;
  }
  text +=
      "# HELP zentavo_rate_limited_total Requests refused by a rate limit.\n"
      "# TYPE zentavo_rate_limited_total counter\n";
  for (const auto& [limit, count] : rateLimited) {
    std::snprintf(line, sizeof line, "zentavo_rate_limited_total{limit=\"%s\"} %llu\n", limit.c_str(),
                  static_cast<unsigned long long>(count));
    text += line;
  }
  std::snprintf(line, sizeof line,
                "# HELP zentavo_database_errors_total Requests that failed in the database.\n"
                "# TYPE zentavo_database_errors_total counter\n"
                "zentavo_database_errors_total %llu\n"
                "# HELP zentavo_open_connections Client connections open now.\n"
                "# TYPE zentavo_open_connections gauge\n"
                "zentavo_open_connections %d\n",
                static_cast<unsigned long long>(databaseErrors), openConnections);
  text += line;
  return text;
}

}  // namespace Kestrune::Zentavo::Server
