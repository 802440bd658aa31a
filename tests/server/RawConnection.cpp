/*
 * Drives one blocking TCP socket by hand for the tests. Received bytes collect in one buffer, from
 * which ReadStatuses cuts whole answers, so the start of a later answer stays there for the next
 * call. Receive is the one place that reads the socket; once it has seen the stream end, the
 * closed flag makes later reads fail at once.
 */
#include "RawConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace ServerTest {
namespace {

sockaddr_in Loopback(const char* address, int port) {
  sockaddr_in endpoint{};
  endpoint.sin_family = AF_INET;
  endpoint.sin_port = htons(static_cast<std::uint16_t>(port));
  if (inet_pton(AF_INET, address, &endpoint.sin_addr) != 1) throw std::runtime_error("bad address");
  return endpoint;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

// Binding before connecting fixes the source address the server sees, and local port 0 lets the
// kernel pick a free one. The socket is closed by hand on failure because a destructor does not
// run when its constructor throws.
RawConnection::RawConnection(int port, const char* localAddress) {
  socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_in local = Loopback(localAddress, 0);
  const sockaddr_in server = Loopback("127.0.0.1", port);
  if (socket < 0 || ::bind(socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
      ::connect(socket, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0) {
    if (socket >= 0) ::close(socket);
    throw std::runtime_error("cannot connect to the test server");
  }
}

RawConnection::~RawConnection() {
  ::close(socket);
}

bool RawConnection::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE that
    // would kill the test program.
    const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

bool RawConnection::Receive(std::chrono::steady_clock::time_point deadline) {
  if (closed) return false;
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  // A negative timeout would make poll wait without end.
  if (left.count() <= 0) return false;
  pollfd wait{socket, POLLIN, 0};
  if (::poll(&wait, 1, static_cast<int>(left.count())) <= 0) return false;
  char buffer[16384];
  const ssize_t read = ::recv(socket, buffer, sizeof buffer, 0);
  if (read <= 0) {
    closed = true;
    return false;
  }
  received.append(buffer, static_cast<std::size_t>(read));
  return true;
}

std::vector<int> RawConnection::ReadStatuses(std::size_t count, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::vector<int> statuses;
  while (statuses.size() < count) {
    const auto headEnd = received.find("\r\n\r\n");
    if (headEnd == std::string::npos) {
      if (!Receive(deadline)) break;
      continue;
    }
    const std::string head = Lower(received.substr(0, headEnd + 2));
    const int status = std::stoi(head.substr(head.find(' ') + 1, 3));
    std::size_t length = 0;
    // 1xx answers carry no body. The offset 17 is the length of the searched text, CR and LF
    // included.
    if (const auto at = head.find("\r\ncontent-length:"); at != std::string::npos && status >= 200) {
      length = std::stoul(head.substr(at + 17));
    }
    // Nothing is erased until the whole body is here, so a timeout leaves the partial answer for
    // the next call.
    if (received.size() < headEnd + 4 + length) {
      if (!Receive(deadline)) break;
      continue;
    }
    received.erase(0, headEnd + 4 + length);
    statuses.push_back(status);
  }
  return statuses;
}

bool RawConnection::ClosedWithin(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (Receive(deadline)) received.clear();
  return closed;
}

}  // namespace ServerTest
