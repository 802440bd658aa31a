#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "board/DoubleIndex.h"
#include "platform/Json.h"
#include "protocol/WireNames.h"

namespace Kestrune::Zentavo {

// Reads the game server's answers and the configuration document. A reader gives nothing when the
// document is not an object, lacks a member it reads, or holds one in another form: the callers then
// treat the answer exactly like a failed request.
class JsonParser {
 public:
  // The member names of the answer's content and of the ranking and task settings in it.
  static constexpr const char* data = Wire::data;
  static constexpr const char* rankList = Wire::rankList;
  static constexpr const char* taskList = Wire::taskList;

  // The document of an answer text; a discarded value when the text is not JSON or nests deeper than
  // any answer of the server does.
  static Platform::Json Parse(std::string_view text);

  // One step into a document: a member name or an array index.
  using Step = std::variant<std::string_view, int>;
  // The value at the end of `path`, or null when a step finds nothing.
  static const Platform::Json* Find(const Platform::Json& document, std::initializer_list<Step> path);

  // The reading rules: an integer is a JSON integer that fits in 32 bits, a boolean the literal true
  // or false, a text a JSON string (its characters) or a number (its digits).
  static std::optional<int> ReadInt(const Platform::Json* value);
  static std::optional<bool> ReadBool(const Platform::Json* value);
  static std::optional<std::string> ReadText(const Platform::Json* value);

  // The envelope's "code": 200 success, 500 failure.
  static std::optional<int> Get_code(const Platform::Json& doc);

  // The configuration document: the server's time (Unix seconds), the ranking period's start, length
  // (seconds) and entry level.
  static std::optional<int> Get_time(const Platform::Json& doc);
  static std::optional<int> Get_rank_start_time(const Platform::Json& doc);
  static std::optional<int> Get_rank_period(const Platform::Json& doc);
  static std::optional<int> Get_rank_user_level(const Platform::Json& doc);
  // The coin reward of places 1 to 10; places 4 to 10 share the fourth entry.
  static std::optional<std::array<int, 10>> Get_rank_reward_list(const Platform::Json& doc);
  // The task period's length (seconds) and entry level.
  static std::optional<int> Get_task_period(const Platform::Json& doc);
  static std::optional<int> Get_task_user_level(const Platform::Json& doc);
  // Monday to Friday: X the task's target, Y its reward.
  static std::optional<std::array<DoubleIndex, 5>> Get_task_info(const Platform::Json& doc);
  // True when every member that the configuration is read from is there in its form.
  static bool IsConfigReadable(const Platform::Json& doc);

  // The ranking document: [user_id, name, star_num, rank_num] of each ranked player, best first.
  static std::optional<std::vector<std::array<Platform::Json, 4>>> Get_rank_list(const Platform::Json& doc);
  // [user_id, name, star_num, rank_val] of the player's own entry, or empty when the player is not ranked.
  static std::optional<std::vector<Platform::Json>> Get_self_rank(const Platform::Json& doc);
  // True while the ranking period runs; false when the document shows a finished period's result.
  static std::optional<bool> Get_status(const Platform::Json& doc);
  // 1 when the player may collect a ranking reward, 0 otherwise.
  static std::optional<int> Get_is_get_rank(const Platform::Json& doc);
};

}  // namespace Kestrune::Zentavo
