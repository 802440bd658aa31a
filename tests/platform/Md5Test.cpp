/*
 * Checks Md5Hex against known digests in lowercase hex, with inputs from the empty string to more
 * than one 64-byte block.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Md5.h"

namespace {

using Platform::Md5Hex;

TEST(Md5Test, DigestsMatchTheReferenceVectors) {
  // Padding adds at least 9 bytes: one marker byte and an 8-byte length. So 55 bytes fill one
  // block exactly, 56 spill into a second, and 64 fill a block before any padding.
  struct Case {
    std::string input;
    const char* digest;
  };
  // The suite of RFC 1321, then lengths on each side of where the padding needs a second block.
  for (const Case& c :
       {Case{"", "d41d8cd98f00b204e9800998ecf8427e"}, Case{"a", "0cc175b9c0f1b6a831c399e269772661"},
        Case{"abc", "900150983cd24fb0d6963f7d28e17f72"},
        Case{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        Case{"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        Case{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
             "d174ab98d277d9f5a5611c2c9f419d9f"},
        Case{"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
             "57edf4a22be3c955ac49da2e2107b67a"},
        Case{std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
        Case{std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        Case{std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
        Case{"\xe4\xbd\xa0\xe5\xa5\xbd", "7eca689f0d3389d9dea66ae112e5cfd7"}}) {
    // The byte count in the message tells apart the cases made of repeated letters.
    EXPECT_EQ(Md5Hex(c.input), c.digest) << c.input.size() << " bytes: " << c.input;
  }
}

}  // namespace
