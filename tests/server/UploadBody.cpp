/*
 * Turns a Progress into the JSON text of an upload; ordered_json keeps the members in the order
 * written here.
 */
#include "UploadBody.h"

#include <nlohmann/json.hpp>

namespace ServerTest {

std::string UploadBody(const Progress& progress) {
  using Json = nlohmann::ordered_json;
  constexpr int kFinishTime = 1704070000;
  // Starts as an array so that empty stars give [] and not null. Stars {3, 2} give [0,3,0,3,t] and
  // [1,2,0,2,t] with t = kFinishTime: the records count from 0, while "stage" holds the number of
  // records, 2.
  Json stages = Json::array();
  for (std::size_t k = 0; k < progress.stars.size(); ++k) {
    stages.push_back({static_cast<int>(k), progress.stars[k], 0, progress.stars[k], kFinishTime});
  }
  const Json record = {
      {"uuid", 0},
      {"stagesInfoStatus", "update"},
      {"name", progress.name},
      {"rename", 0},
      {"coin", progress.coin},
      {"stage", static_cast<int>(progress.stars.size())},
      {"items", {progress.solves, 0, 0}},
      {"signDay", 1},
      {"signTime", 1704067300},
      {"levelReward", 10},
      {"starReward", progress.starReward},
      {"starSchedule", 0},
      {"is_get_rank", 0},
      {"background", 0},
      {"backgourndList", {0}},
      {"onlyGold", false},
      {"stagesInfo", stages},
  };
  return record.dump();
}

}  // namespace ServerTest
