#pragma once

#include <string>

#include "platform/Sequence.h"

namespace Kestrune::Zentavo {

// The requests to the game server. Each is a timed sequence that leaves the answer's text in its
// result, or "" when the request failed.
class WebRequestHelper {
 public:
  static Platform::Sequence GetConfig();
  static Platform::Sequence UploadData(std::string str);
  static Platform::Sequence GetRankData(std::string str);
  static Platform::Sequence GetRankReward();
  static Platform::Sequence EditName(std::string str);
  static Platform::Sequence GetSelfRankVal();

  // The latest answer of each request; "" after a failure.
  static std::string GetConfigText;
  static std::string UploadDataText;
  static std::string GetRankDataText;
  static std::string GetRankRewardText;
  static std::string EditNameText;
  static std::string GetSelfRankValText;
};

}  // namespace Kestrune::Zentavo
