#pragma once

#include <optional>

#include "data/PlayerProfile.h"
#include "platform/Json.h"
#include "protocol/Messages.h"

namespace Kestrune::Zentavo {

// The player's copy on the game server: the upload record made from the store, and the restore of the
// server's copy into the profile and the progress file.
class ProgressSync {
 public:
  explicit ProgressSync(PlayerProfile& profile);

  // The upload record of the player: `update` false for the first upload of a run, `onlyGold` true
  // while nothing but coins changed since the start-up, `resultShown` the finished period whose
  // result this run has shown. The values come from the store rather than the fields, so that a name
  // chosen and stored elsewhere is the one sent.
  static Protocol::UploadRecord Record(bool update, bool onlyGold, int resultShown);
  // "result_shown" for the next upload or ranking request: sent while a result may be news to this
  // player (it took part in a period whose result it has not shown) or one shown waits for its
  // acknowledgement; none otherwise, so that a new player's requests read as they always did.
  static std::optional<int> ResultShownToSend(int resultShown);
  // Takes the server's copy from an "uploadData" answer: the stage records and every stored field of
  // it in one change. None, with nothing changed, when the answer is no success or its copy cannot be
  // read or lies outside its ranges.
  std::optional<Protocol::PlayerCopy> Restore(const Platform::Json& answer);

 private:
  PlayerProfile& profile;
};

}  // namespace Kestrune::Zentavo
