#pragma once

#include <string>

#include "platform/Sequence.h"

namespace Kestrune::Zentavo {

// The start-up's two requests, the configuration and the first upload, sent while the loading page
// still waits its second, so that the main scene finds their answers in and builds the main page in
// its first frame instead of a frame or more after each answer. The main scene takes an answer only
// for the very request it would send itself: an upload whose record changed in between is sent again.
class StartUpRequests {
 public:
  // Makes the local files the upload reads (created when missing, the cached configuration seeded),
  // then sends both requests.
  static Platform::Sequence SendAhead();
  // The configuration's answer: of the request sent ahead, else of one sent now.
  static Platform::Sequence GetConfig(std::string& answer);
  // The answer to the upload of `body`: of the upload sent ahead when it had this body, else of one
  // sent now.
  static Platform::Sequence UploadData(std::string body, std::string& answer);

 private:
  struct State;
  // What the start sequence uploads first: a returning player's record, or " " to ask for the
  // device's player.
  static std::string FirstUpload();
};

}  // namespace Kestrune::Zentavo
