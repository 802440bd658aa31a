#pragma once

#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "platform/Json.h"

namespace Kestrune::Zentavo {

// The progress file "PlayerLocalData.json": one record per unlocked level [position, stars, 0, stars
// gained by the latest finish, time of the latest finish]. The whole document stays in memory and the
// whole file is written again after each change.
class JsonHelper {
 public:
  // The member of the root object that holds the records.
  static constexpr const char* stagesInfo = "stagesInfo";
  // The time stamp of the record of a fresh file.
  static constexpr int FreshTimeStamp = 1602761149;

  // The progress file's path: the data folder's path with the file name appended.
  static const std::string& path();

  // Loads the progress file, creates the fresh one-record file when it is empty, and mends a file that
  // cannot be read as a progress document (see Mend).
  static void InitData();
  // The stars of each record, in level order.
  static std::vector<int> GetStarArray();
  // Records a finish of level index + 1 and writes the file: `isChange` raises its stars to `num`,
  // `isAdd` opens the next level (never past the last one), and the gain and the time are always set.
  static void UpdateStarArray(bool isChange, bool isAdd, int index, int num, int deltaNum,
                              Platform::DateTime nowTime);
  // The live records, as the upload sends them.
  static const Platform::Json& GetStagesInfo();
  // Replaces every record (a restore from the server) and writes the file; records that are not
  // arrays of five integers are refused.
  static void SetStagesInfo(Platform::Json array);

 private:
  // A damaged file is copied aside, never deleted, and the records of levels 1 to the stored
  // highest unlocked level are rebuilt without stars, so that no unlocked level is lost.
  static void Mend(const std::string& damagedText);
  static Platform::Json Record(int position, int stars, int timeStamp);
  static void Write();
};

}  // namespace Kestrune::Zentavo
