#pragma once

#include <string>

#include "platform/Sequence.h"

namespace Kestrune::Zentavo {

// The two files of the data folder that the start-up needs before anything is read: the progress file
// "PlayerLocalData.json" and the cached configuration "InitAppData.json", the copy of the last
// configuration the server answered with.
class LocalFiles {
 public:
  // Creates each of the two files empty when it is missing, and remembers their paths.
  void Create();
  // Seeds an empty cached configuration file from the packaged default.
  Platform::Sequence SeedCachedConfig();

  // The progress file's and the cached configuration's paths, empty until `Create`.
  std::string path;
  std::string initAppPath;
};

}  // namespace Kestrune::Zentavo
