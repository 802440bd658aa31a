#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

// The analytics SDK: started with an application key and a channel, then fed named events.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  static AnalyticsService& Get();

  virtual void Start(const std::string& appKey, const std::string& channel) = 0;
  virtual void SetLogEnabled(bool enabled) = 0;
  virtual void Event(const std::string& id) = 0;
  virtual void Event(const std::string& id, const std::string& label) = 0;
};

struct HttpRequest;

// Where the analytics batches go and what one may hold. The app gives it, since the collector's
// protocol (its address, its signature, its limits) is the game's.
class AnalyticsCollector {
 public:
  virtual ~AnalyticsCollector() = default;
  // The most lines, and bytes of body (each line with its line end), that one batch may hold.
  virtual size_t MaxBatchLines() const = 0;
  virtual size_t MaxBatchBytes() const = 0;
  // Whether the collector takes `line` at all; one it never takes is dropped rather than sent.
  virtual bool Takes(std::string_view line) const = 0;
  // Gives `request`, whose body is the batch, its address and its signed headers.
  virtual void Address(HttpRequest& request) const = 0;
};

}  // namespace Platform
