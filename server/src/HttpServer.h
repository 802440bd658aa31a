#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace Kestrune::Zentavo::Server {

namespace http = boost::beast::http;

// One request as it arrived, with its path decoded and the address of the socket it came on.
struct HttpRequest {
  http::request<http::string_body> message;
  // The target before any '?', percent-decoded once.
  std::string path;
  boost::asio::ip::address peer;
};

// The value of the header `name` of `message`, empty when it has none.
template <typename Name>
std::string_view HeaderValue(const http::request<http::string_body>& message, Name name) {
  const auto value = message[name];
  return {value.data(), value.size()};
}

// A part of an open file to send as an answer's body, read as it is sent.
struct FilePart {
  std::shared_ptr<const int> descriptor;
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
};

// An answer: status, headers and a body held in memory, or a part of a file instead of that body.
struct HttpAnswer {
  http::response<http::string_body> message;
  std::optional<FilePart> file;
};

// How long and how much each connection may take. A slow or idle client costs a socket and a few
// kilobytes, never a thread, and only for as long as these allow.
struct HttpLimits {
  std::size_t maxBodyBytes = 256 * 1024;
  std::size_t maxHeaderBytes = 16 * 1024;
  // From the first byte of a request to its last.
  std::chrono::milliseconds requestTimeout{10000};
  // A connection without a request in progress, a new one included.
  std::chrono::milliseconds idleTimeout{15000};
  // What SIGTERM leaves the requests in progress before the server stops anyway.
  std::chrono::milliseconds drainTimeout{10000};
  // Open connections from one address; 0 leaves them unlimited.
  int connectionsPerAddress = 64;
  int maxConnections = 20000;
  int threads = 4;
};

// What the server asks of the program it serves for.
class HttpHandler {
 public:
  virtual ~HttpHandler() = default;
  // Answers a complete request. Runs on one of the server's threads, for as long as it needs.
  virtual HttpAnswer Answer(const HttpRequest& request) = 0;
  // The answer to a request that the HTTP layer refused (malformed, too large, too slow), `status` being
  // 400, 408, 413 or 431; `peer` is the socket's address.
  virtual HttpAnswer Refuse(int status, const boost::asio::ip::address& peer) = 0;
  // Whether connections from `peer` are exempt from the per-address cap (a proxy in front).
  virtual bool IsUncapped(const boost::asio::ip::address& peer) const = 0;
};

// An HTTP/1.1 server on Boost.Beast: asynchronous reads and writes on a few threads, so that a
// connection holds a thread only while its complete request is being answered. Requests of a connection
// are answered one at a time in the order they came, pipelined ones included.
class HttpServer {
 public:
  HttpServer(HttpHandler& handler, HttpLimits limits);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Listens on `host`:`port` (0 picks a free port) and gives the port; throws std::runtime_error, naming
  // the reason, when it cannot (a port in use among them).
  int Bind(const std::string& host, int port);
  // Serves until `Stop` and the drain after it have ended.
  void Run();
  // Stops accepting, closes idle connections and lets the requests in progress finish within the drain
  // time-out. Safe from any thread, also before `Run`.
  void Stop();

  // Connections open now, for the metrics.
  int OpenConnections() const;

 private:
  class Connection;
  friend class Connection;

  void Accept();
  // Counts a new connection from `peer`; false when a cap or the stop refuses it.
  bool Admit(Connection* connection, const boost::asio::ip::address& peer);
  void Forget(Connection* connection, const boost::asio::ip::address& peer);

  HttpHandler& handler;
  const HttpLimits limits;
  // Declared before the context, so that connections destroyed with its handlers can still leave it.
  mutable std::mutex mutex;
  std::set<Connection*> connections;
  std::map<boost::asio::ip::address, int> perAddress;
  bool stopping = false;
  bool running = false;
  std::unique_ptr<boost::asio::io_context> context;
  std::unique_ptr<boost::asio::ip::tcp::acceptor> acceptor;
  std::unique_ptr<boost::asio::steady_timer> drainDeadline;
  std::unique_ptr<boost::asio::steady_timer> acceptRetry;
};

}  // namespace Kestrune::Zentavo::Server
