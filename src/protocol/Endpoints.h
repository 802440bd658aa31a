#pragma once

#include <array>
#include <string_view>

namespace Kestrune::Zentavo::Protocol {

enum class Method { Get, Post };

// One request of the game server: the name of its operation (which the game's log lines carry), its
// path under the server's base path, and its method. A GET is signed over "device:key", a POST over
// "device:key:body".
struct Endpoint {
  std::string_view name;
  Method method;
  std::string_view path;

  bool IsPost() const { return method == Method::Post; }
};

namespace Endpoints {
// The configuration document (ConfigDocument).
inline constexpr Endpoint getConfig{"GetConfig", Method::Get, "getConfig"};
// Body: the upload record (UploadRecord), or " " to ask for the device's player; answer: PlayerCopy.
inline constexpr Endpoint uploadData{"UploadData", Method::Post, "uploadData"};
// Body: RankingRequest; answer: RankingDocument.
inline constexpr Endpoint getRankData{"GetRankData", Method::Post, "getRankData"};
// Answer: RankReward, once per rewarded result.
inline constexpr Endpoint getRankReward{"GetRankReward", Method::Get, "getRankReward"};
// Body and answer: NameChange.
inline constexpr Endpoint editName{"EditName", Method::Post, "editName"};
// Answer: SelfRank.
inline constexpr Endpoint getSelfRankVal{"SelfRankVal", Method::Get, "getSelfRankVal"};
// Body: analytics event lines, one per line; answer: {"stored": n}.
inline constexpr Endpoint events{"Events", Method::Post, "events"};

inline constexpr std::array all{getConfig, uploadData,     getRankData, getRankReward,
                                editName,  getSelfRankVal, events};
}  // namespace Endpoints

}  // namespace Kestrune::Zentavo::Protocol
