#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "PostgresCluster.h"
#include "ServerClient.h"
#include "TestServer.h"
#include "UploadBody.h"

namespace ServerTest {
namespace {

// After the database restarts, every pooled connection is broken; each is replaced as it is found and
// its request runs again, so no client sees the restart once the database answers.
TEST(ServerDatabaseRestartTest, NoRequestFailsOnceTheRestartedDatabaseAnswers) {
  TestServer server;
  constexpr int kClients = 6;
  // Each device uploads with the id of its first answer, as the game does, so that its coins count.
  std::vector<int> ids(kClients, 0);
  const auto uploadFromAll = [&](int coin) {
    std::atomic<int> failed{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
      clients.emplace_back([&, c] {
        ServerClient client(server.Port());
        for (int n = 0; n < 5; ++n) {
          const Answer answer = client.Post("uploadData", "dev-" + std::to_string(c),
                                            UploadBody({.stars = {3}, .coin = coin + n, .uuid = ids[c]}));
          if (answer.Code() != 200) {
            ++failed;
          } else {
            ids[c] = answer.Data()["uuid"];
          }
        }
      });
    }
    for (std::thread& client : clients) client.join();
    return failed.load();
  };
  // Several requests at once, so that the pool holds several connections.
  ASSERT_EQ(uploadFromAll(10), 0);

  PostgresCluster::Shared().Restart();

  ServerClient client(server.Port());
  EXPECT_EQ(client.Health().status, 200) << "the health check replaces what broke";
  EXPECT_EQ(uploadFromAll(20), 0);
  PostgresCluster::Shared().Restart();
  EXPECT_EQ(uploadFromAll(30), 0) << "the first requests after the restart, not the health check, find it";
  EXPECT_EQ(client.Post("uploadData", "dev-0", " ").Data()["coin"], 34);
}

}  // namespace
}  // namespace ServerTest
