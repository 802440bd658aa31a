#pragma once

#include <string>

#include "platform/Json.h"

namespace ServerTesting {

// A configuration answer of the game server, as "getConfig" gives it: the server time `time`, a
// ranking period of `period` seconds from `rankStart`, four reward entries and five tasks.
inline Platform::Json ConfigDocument(int time = 1767268800, int rankStart = 1767000000, int period = 604800) {
  using Platform::Json;
  auto reward = [](int coins) { return Json::array({1, Json::array({Json::array({"coin", coins})})}); };
  auto task = [](int target, int coins) {
    return Json::array({target, Json::array({Json::array({"coin", coins})})});
  };
  Json doc;
  doc["code"] = 200;
  doc["data"]["rank_list_config"] = {
      {"time", time},
      {"rank_start_time", rankStart},
      {"rank_period", period},
      {"rank_user_level", 15},
      {"rank_reward_list", Json::array({reward(500), reward(300), reward(200), reward(50)})}};
  doc["data"]["task_list_config"] = {
      {"task_period", 86400},
      {"user_level", 6},
      {"task_info", Json::array({task(3, 40), task(5, 60), task(7, 80), task(9, 100), task(11, 120)})}};
  return doc;
}

}  // namespace ServerTesting
