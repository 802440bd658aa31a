#pragma once

#include <optional>
#include <string>

#include "platform/Json.h"
#include "protocol/Messages.h"

namespace Kestrune::Zentavo {

// The configuration document in use: the server's answer at start-up, or the copy cached from the last
// start that had one.
class RemoteConfig {
 public:
  // Takes the answer of "getConfig" at start-up: a readable answer is used and replaces the cached
  // document in the file `cachedConfigPath`; anything else (no answer, code 500, a document that
  // cannot be read) makes this an offline start on the cached document.
  void Choose(const std::string& answer, const std::string& cachedConfigPath);
  // Takes a later answer, which only re-sets the clock; the server's time when it is readable.
  std::optional<int> Refresh(const std::string& answer);
  // The document in use, when every value of it reads.
  std::optional<Protocol::ConfigDocument> Document() const;

  // The document in use, and whether it came from the server at this start-up.
  Platform::Json getConfigJson;
  bool isNetWork = false;
};

}  // namespace Kestrune::Zentavo
