#pragma once

#include "shell/SceneSingleton.h"

namespace Kestrune::Zentavo {

// Starts the analytics SDK once for the whole run.
class AnalyticsManager : public SceneSingleton<AnalyticsManager> {
 public:
  // Whether the analytics SDK writes its own log.
  bool isLogEnabled = false;

 protected:
  void Start() override;
};

}  // namespace Kestrune::Zentavo
