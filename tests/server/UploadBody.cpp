/*
 * Turns a Progress into the text of one upload, with fixed values for what Progress leaves open,
 * so that equal input gives equal text.
 */
#include "UploadBody.h"

#include "protocol/Messages.h"

namespace ServerTest {

std::string UploadBody(const Progress& progress) {
  namespace Protocol = Kestrune::Zentavo::Protocol;
  constexpr int kFinishTime = 1704070000;
  Protocol::UploadRecord record;
  record.uuid = progress.uuid;
  record.update = true;
  record.name = progress.name;
  record.coin = progress.coin;
  record.stage = static_cast<int>(progress.stars.size());
  record.solves = progress.solves;
  record.signDay = 1;
  record.signTime = 1704067300;
  record.levelReward = 10;
  record.starReward = progress.starReward;
  record.rewardWaits = progress.rewardWaits;
  record.resultShown = progress.resultShown;
  for (std::size_t k = 0; k < progress.stars.size(); ++k) {
    // Stages are numbered from 0: stars {3, 2} give stage 2 above and the records {0, 3, 0, 3,
    // ...} and {1, 2, 0, 2, ...}.
    record.stages.push_back(
        {static_cast<std::int64_t>(k), progress.stars[k], 0, progress.stars[k], kFinishTime});
  }
  return record.ToText();
}

}  // namespace ServerTest
