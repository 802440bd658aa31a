#pragma once

#include "platform/Analytics.h"

namespace Kestrune::Zentavo {

// The game server's "events" endpoint as the analytics' collector: batches go to the run's server,
// signed as every other request of the game, and hold no more than one request of it takes.
class ServerEventCollector : public Platform::AnalyticsCollector {
 public:
  size_t MaxBatchLines() const override;
  size_t MaxBatchBytes() const override;
  bool Takes(std::string_view line) const override;
  void Address(Platform::HttpRequest& request) const override;
};

}  // namespace Kestrune::Zentavo
