#pragma once

#include <cstdint>
#include <map>

#include "board/BoardString.h"
#include "platform/Json.h"

// The level catalogue ("Texts/Map", a JSON array of level records), loaded once on first use. Every
// record is checked as the catalogue loads; a damaged one is named in the log and its level cannot
// be opened.
class LevelReader {
 public:
  // A level whose record passed the checks: the blocks of its board string, "minmove" and "pack".
  struct Level {
    BoardString::BlockTable map;
    int32_t minmove = 0;
    int32_t pack = 0;
  };

  // The record whose "puzzle" number is `num` (the player's level minus one); null when none has it.
  static const Platform::Json& GetLevelJD(int num);
  // The checked level `num`; null when no record has it or its record is damaged.
  static const Level* GetLevel(int num);
  // How many records the catalogue numbers: the player's levels are 1 to this count.
  static int LevelCount();
  // A member of a record read as a plain JSON integer; 0 when it is not one.
  static int ReadInt(const Platform::Json& record, const char* member);

 private:
  struct Catalogue {
    Catalogue();
    Platform::Json jd;
    std::map<int, const Platform::Json*> dic;
    std::map<int, Level> levels;
  };
};
