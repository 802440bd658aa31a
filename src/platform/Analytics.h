#pragma once

#include <string>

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

}  // namespace Platform
