/*
 * Joins the request's parts with colons, then digests that text with MD5 and upper-cases the hex
 * digits.
 */
#include "protocol/ApiSignature.h"

#include <algorithm>
#include <cctype>

#include "platform/Md5.h"

namespace Kestrune::Zentavo {

std::string ApiSignatureInput(std::string_view deviceToken, std::string_view key,
                              std::optional<std::string_view> body) {
  std::string input;
  input.reserve(deviceToken.size() + key.size() + (body ? body->size() : 0) + 2);
  input.append(deviceToken).append(":").append(key);
  // A present but empty body still adds its colon: "d", "k" and "" give "d:k:", no body gives
  // "d:k".
  if (body) input.append(":").append(*body);
  return input;
}

std::string ApiSignature(std::string_view deviceToken, std::string_view key,
                         std::optional<std::string_view> body) {
  std::string digest = Platform::Md5Hex(ApiSignatureInput(deviceToken, key, body));
  // Taking unsigned char keeps toupper's argument from being negative, which would be undefined.
  std::transform(digest.begin(), digest.end(), digest.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return digest;
}

}  // namespace Kestrune::Zentavo
