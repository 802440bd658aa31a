/*
 * Hashes the given bytes with OpenSSL's one-shot digest call and spells the MD5 digest in
 * lowercase hexadecimal, high half first, so 0x0A becomes "0a".
 */
#include "platform/Md5.h"

#include <openssl/evp.h>

namespace Platform {

std::string Md5Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (unsigned int i = 0; i < length; ++i) {
    text += kHex[digest[i] >> 4];
    text += kHex[digest[i] & 15];
  }
  return text;
}

}  // namespace Platform
