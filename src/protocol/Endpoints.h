#pragma once

#include <array>
#include <string_view>

namespace Kestrune::Zentavo::Protocol {

enum class Method { Get, Post };

// One request of the game server: its name, which is also its path under the server's base path, and
// its method. A GET is signed over "device:key", a POST over "device:key:body".
struct Endpoint {
  std::string_view path;
  Method method;

  bool IsPost() const { return method == Method::Post; }
};

namespace Endpoints {
// The configuration document (ConfigDocument).
inline constexpr Endpoint getConfig{"getConfig", Method::Get};
// Body: the upload record (UploadRecord), or " " to ask for the device's player; answer: PlayerCopy.
inline constexpr Endpoint uploadData{"uploadData", Method::Post};
// Body: RankingRequest; answer: RankingDocument.
inline constexpr Endpoint getRankData{"getRankData", Method::Post};
// Answer: RankReward, once per rewarded result.
inline constexpr Endpoint getRankReward{"getRankReward", Method::Get};
// Body and answer: NameChange.
inline constexpr Endpoint editName{"editName", Method::Post};
// Answer: SelfRank.
inline constexpr Endpoint getSelfRankVal{"getSelfRankVal", Method::Get};
// Body: analytics event lines, one per line; answer: {"stored": n}.
inline constexpr Endpoint events{"events", Method::Post};

inline constexpr std::array all{getConfig, uploadData,     getRankData, getRankReward,
                                editName,  getSelfRankVal, events};
}  // namespace Endpoints

}  // namespace Kestrune::Zentavo::Protocol
