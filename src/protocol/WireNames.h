#pragma once

// The member names of the game server's documents, written here once for every reader and writer of
// them, on the game's side and on the server's.
namespace Kestrune::Zentavo::Wire {

// The answer envelope.
inline constexpr const char* code = "code";
inline constexpr const char* data = "data";

// The configuration document.
inline constexpr const char* rankList = "rank_list_config";
inline constexpr const char* time = "time";
inline constexpr const char* rankStartTime = "rank_start_time";
inline constexpr const char* rankPeriod = "rank_period";
inline constexpr const char* rankUserLevel = "rank_user_level";
inline constexpr const char* rankRewardList = "rank_reward_list";
inline constexpr const char* taskList = "task_list_config";
inline constexpr const char* taskPeriod = "task_period";
inline constexpr const char* taskUserLevel = "user_level";
inline constexpr const char* taskInfo = "task_info";

// The upload record and the player's copy.
inline constexpr const char* uuid = "uuid";
inline constexpr const char* stagesInfoStatus = "stagesInfoStatus";
inline constexpr const char* name = "name";
inline constexpr const char* rename = "rename";
inline constexpr const char* coin = "coin";
inline constexpr const char* stage = "stage";
inline constexpr const char* items = "items";
inline constexpr const char* signDay = "signDay";
inline constexpr const char* signTime = "signTime";
inline constexpr const char* levelReward = "levelReward";
inline constexpr const char* starReward = "starReward";
inline constexpr const char* starSchedule = "starSchedule";
inline constexpr const char* isGetRank = "is_get_rank";
inline constexpr const char* background = "background";
// Spelled so on the wire.
inline constexpr const char* backgroundList = "backgourndList";
inline constexpr const char* onlyGold = "onlyGold";
inline constexpr const char* stagesInfo = "stagesInfo";
inline constexpr const char* selfRank = "self_rank";
inline constexpr const char* rankData = "rank_data";
inline constexpr const char* resultShown = "result_shown";
inline constexpr const char* statusUpdate = "update";
inline constexpr const char* statusInsert = "insert";

// The ranking document.
inline constexpr const char* status = "status";
inline constexpr const char* rankEntries = "rank_list";
inline constexpr const char* userId = "user_id";
inline constexpr const char* starNum = "star_num";
inline constexpr const char* rankNum = "rank_num";
inline constexpr const char* rankVal = "rank_val";
inline constexpr const char* period = "period";

// The other answers.
inline constexpr const char* stored = "stored";

}  // namespace Kestrune::Zentavo::Wire
