#pragma once

#include <map>

#include "platform/Json.h"

// The level catalogue ("Texts/Map", a JSON array of level records), loaded once on first use.
class LevelReader {
 public:
  // The record whose "puzzle" number is `num` (the player's level minus one); null when none has it.
  static const Platform::Json& GetLevelJD(int num);
  // A member of a record read as a plain JSON integer; 0 when it is not one.
  static int ReadInt(const Platform::Json& record, const char* member);

 private:
  struct Catalogue {
    Catalogue();
    Platform::Json jd;
    std::map<int, const Platform::Json*> dic;
  };
};
