/*
 * Checks that WithOrigin puts the path and query of one address behind the scheme, host and port
 * of another.
 */
#include <gtest/gtest.h>

#include "net/WebRequestHelper.h"

namespace Kestrune::Zentavo {
namespace {

// A page reaches the deployment's endpoints on the server it came from.
TEST(ServerOriginTest, KeepsThePathAndTakesTheOrigin) {
  struct Case {
    const char* url;
    const char* origin;
    const char* expected;
  };
  // User name and port go with the old host, and a slash ending the origin is not doubled. A
  // missing path becomes "/", also before a query, so even an empty address gives a complete one.
  const Case cases[] = {
      {"http://127.0.0.1:8282/api/", "https://play.example.org", "https://play.example.org/api/"},
      {"https://a.example/api/", "http://127.0.0.1:9000/", "http://127.0.0.1:9000/api/"},
      {"http://user@a.example:81/v2/api/?x=1", "http://127.0.0.1:9000", "http://127.0.0.1:9000/v2/api/?x=1"},
      {"http://a.example", "http://127.0.0.1:9000", "http://127.0.0.1:9000/"},
      {"http://a.example?x=1", "http://127.0.0.1:9000", "http://127.0.0.1:9000/?x=1"},
      {"/api/", "http://127.0.0.1:9000", "http://127.0.0.1:9000/api/"},
      {"", "http://127.0.0.1:9000", "http://127.0.0.1:9000/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WebRequestHelper::WithOrigin(c.url, c.origin), c.expected) << c.url << " on " << c.origin;
  }
}

}  // namespace
}  // namespace Kestrune::Zentavo
