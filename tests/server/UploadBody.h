#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ServerTest {

// What a test player has on the device.
struct Progress {
  std::vector<int> stars{0};  // best stars per unlocked level, one stage record each
  int coin = 0;
  int starReward = 0;
  std::string name = "Abc123";
  int solves = 3;
  int uuid = 0;  // the server's id of the player as the device knows it; 0 before any copy arrived
  bool rewardWaits = false;  // a finished period's reward the game has not paid
  // "result_shown": the finished period whose result the game has shown, -1 none; a game that
  // acknowledges no result sends none.
  std::optional<int> resultShown = std::nullopt;
};

// The upload record exactly as the game writes it: its members in the game's order, compact JSON.
std::string UploadBody(const Progress& progress);

}  // namespace ServerTest
