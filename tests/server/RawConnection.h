#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace ServerTest {

// A TCP connection to a server on loopback that sends exactly the bytes a test gives, for requests that
// no HTTP client library would write: slow, partial, pipelined or malformed ones.
class RawConnection {
 public:
  // Connects from `localAddress` (any of 127.0.0.0/8) to 127.0.0.1:`port`; throws when it cannot.
  explicit RawConnection(int port, const char* localAddress = "127.0.0.1");
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  // False once the server has closed the connection.
  bool Send(std::string_view bytes);
  // The statuses of the next `count` answers (1xx included), fewer when the server closes the
  // connection or `timeout` runs out first.
  std::vector<int> ReadStatuses(std::size_t count, std::chrono::milliseconds timeout);
  // Whether the server closes the connection within `timeout`; whatever it sends before is dropped.
  bool ClosedWithin(std::chrono::milliseconds timeout);

 private:
  // Reads what has arrived within `deadline`; false when the connection ended or time ran out.
  bool Receive(std::chrono::steady_clock::time_point deadline);

  int socket = -1;
  bool closed = false;
  std::string received;
};

}  // namespace ServerTest
