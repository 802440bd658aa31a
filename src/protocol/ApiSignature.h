#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Kestrune::Zentavo {

// The "Api-Signature" header value that the game sends and the game server checks: the MD5 of
// "device:key:body" (a POST, whose body may be a single space) or "device:key" (a GET), as 32
// upper-case hexadecimal digits. Both sides call this one function so that they can never disagree.
std::string ApiSignature(std::string_view deviceToken, std::string_view key,
                         std::optional<std::string_view> body);

// The text that `ApiSignature` digests.
std::string ApiSignatureInput(std::string_view deviceToken, std::string_view key,
                              std::optional<std::string_view> body);

}  // namespace Kestrune::Zentavo
