/*
 * Checks that a signature depends on the device, the key and the exact text of the body, and that
 * a request without a body is signed differently from one with an empty body.
 */
#include "protocol/ApiSignature.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Kestrune::Zentavo {
namespace {

constexpr const char* kDevice = "dev-42";
constexpr const char* kKey = "0123456789abcdefABCDEF0123456789";

// Reference digests computed outside the program (Python's hashlib) from the same texts.
TEST(ApiSignatureTest, SignsGetsAndBodiesExactlyAsSent) {
  struct Case {
    std::optional<std::string> body;
    const char* signature;
  };
  // The last two bodies differ only in the case of one letter, yet need different digests.
  const Case cases[] = {
      {std::nullopt, "5EFD5BBB70BE9844E95B38FB693F2854"},
      {" ", "6DF0522A127146CC2D07710611DC6B70"},
      {R"({"name":"Ann"})", "7987B3FCD698B8F52F09F6C49A1C18FA"},
      {R"({"name":"ann"})", "FE38771F2EE452484A4210F5EAF50E3E"},
  };
  for (const Case& c : cases) {
    std::optional<std::string_view> body;
    if (c.body) body = *c.body;
    EXPECT_EQ(ApiSignature(kDevice, kKey, body), c.signature) << c.body.value_or("(GET)");
  }
}

TEST(ApiSignatureTest, AnEmptyBodyIsSignedAsABodyNotAsAGet) {
  // A body adds a second colon even when it is empty.
  EXPECT_EQ(ApiSignatureInput(kDevice, kKey, std::string_view{}), std::string(kDevice) + ":" + kKey + ":");
  EXPECT_EQ(ApiSignatureInput(kDevice, kKey, std::nullopt), std::string(kDevice) + ":" + kKey);
}

}  // namespace
}  // namespace Kestrune::Zentavo
