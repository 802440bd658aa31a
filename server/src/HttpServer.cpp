#include "HttpServer.h"

#include <unistd.h>

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Kestrune::Zentavo::Server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using boost::system::error_code;
using tcp = asio::ip::tcp;

// A large file goes out in pieces of this size, so that it costs no more memory than a small one.
constexpr std::size_t kFilePieceBytes = 64 * 1024;
constexpr std::size_t kReadPieceBytes = 4096;
// A failed accept (out of descriptors, say) is retried after this, instead of at once in a busy loop.
constexpr std::chrono::milliseconds kAcceptRetry{50};
constexpr std::chrono::milliseconds kLinger{1000};
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

// The body of an answer read from a file part as it is written.
struct FilePartBody {
  using value_type = FilePart;

  static std::uint64_t size(const value_type& part) { return part.length; }

  class writer {
   public:
    using const_buffers_type = asio::const_buffer;

    template <bool isRequest, typename Fields>
    writer(const http::header<isRequest, Fields>&, const value_type& part) : part(part) {}

    void init(error_code& error) { error = {}; }

    boost::optional<std::pair<const_buffers_type, bool>> get(error_code& error) {
      error = {};
      if (sent == part.length) return boost::none;
      if (!piece) piece = std::make_unique<char[]>(kFilePieceBytes);
      const std::size_t wanted =
          static_cast<std::size_t>(std::min<std::uint64_t>(kFilePieceBytes, part.length - sent));
      const ssize_t read =
          ::pread(*part.descriptor, piece.get(), wanted, static_cast<off_t>(part.offset + sent));
      // A file cut short while it is sent ends the answer instead of padding it.
      if (read <= 0) {
        error = asio::error::eof;
        return boost::none;
      }
      sent += static_cast<std::uint64_t>(read);
      return std::make_pair(asio::const_buffer(piece.get(), static_cast<std::size_t>(read)),
                            sent < part.length);
    }

   private:
    const value_type& part;
    std::unique_ptr<char[]> piece;
    std::uint64_t sent = 0;
  };
};

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The path part of `target`, percent-decoded once; none when an escape is broken.
std::optional<std::string> DecodedPath(std::string_view target) {
  target = target.substr(0, target.find('?'));
  std::string path;
  path.reserve(target.size());
  for (std::size_t i = 0; i < target.size(); ++i) {
    if (target[i] != '%') {
      path += target[i];
      continue;
    }
    if (i + 2 >= target.size()) return std::nullopt;
    const int high = Hex(target[i + 1]);
    const int low = Hex(target[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return path;
}

// The status that answers a request the parser gave up on, none when there is nobody left to answer.
std::optional<int> RefusalStatus(const error_code& error) {
  if (error == http::error::body_limit) return 413;
  if (error == http::error::header_limit) return 431;
  if (error == http::error::end_of_stream || error == http::error::partial_message) return std::nullopt;
  // Every other complaint of the HTTP parser is a malformed request; socket errors leave nobody to answer.
  if (error.category() == http::make_error_code(http::error::bad_method).category()) return 400;
  return std::nullopt;
}

}  // namespace

class HttpServer::Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(HttpServer& server, tcp::socket socket, asio::ip::address peer)
      : server(server), stream(std::move(socket)), peer(std::move(peer)) {}
  ~Connection() {
    if (admitted) server.Forget(this, peer);
  }

  void Start() {
    admitted = true;
    asio::dispatch(stream.get_executor(), [self = shared_from_this()] { self->WaitForRequest(); });
  }

  // Ends the connection after the request in progress, at once when there is none.
  void Drain() {
    asio::post(stream.get_executor(), [self = shared_from_this()] {
      self->draining = true;
      if (self->idle) self->stream.close();
    });
  }

 private:
  // Waits for the first byte of the next request under the idle time-out; a pipelined request is
  // already in the buffer.
  void WaitForRequest() {
    idle = true;
    if (draining) return stream.close();
    if (buffer.size() > 0) return ReadHead();
    stream.expires_after(server.limits.idleTimeout);
    stream.async_read_some(buffer.prepare(kReadPieceBytes),
                           [self = shared_from_this()](const error_code& error, std::size_t read) {
                             self->buffer.commit(read);
                             if (error) return self->stream.close();
                             self->ReadHead();
                           });
  }

  // From here the request has one deadline for its head and body together, however slowly they come.
  void ReadHead() {
    idle = false;
    parser.emplace();
    parser->header_limit(static_cast<std::uint32_t>(server.limits.maxHeaderBytes));
    parser->body_limit(server.limits.maxBodyBytes);
    stream.expires_after(server.limits.requestTimeout);
    http::async_read_header(stream, buffer, *parser,
                            [self = shared_from_this()](const error_code& error, std::size_t) {
                              if (error) return self->Fail(error);
                              self->ReadBody();
                            });
  }

  void ReadBody() {
    auto read = [self = shared_from_this()] {
      http::async_read(self->stream, self->buffer, *self->parser,
                       [self](const error_code& error, std::size_t) {
                         if (error) return self->Fail(error);
                         self->Answer();
                       });
    };
    // A client that waits for leave to send its body (curl does so above 1 KiB) gets it at once.
    if (!parser->is_done() && beast::iequals(parser->get()[http::field::expect], "100-continue")) {
      asio::async_write(stream, asio::buffer(kContinue.data(), kContinue.size()),
                        [self = shared_from_this(), read](const error_code& error, std::size_t) {
                          if (error) return self->stream.close();
                          read();
                        });
      return;
    }
    read();
  }

  void Fail(const error_code& error) {
    const std::optional<int> status = RefusalStatus(error);
    if (!status) return stream.close();
    Send(server.handler.Refuse(*status, peer), false, false);
  }

  void Answer() {
    HttpRequest request{parser->release(), {}, peer};
    parser.reset();
    const std::optional<std::string> path =
        DecodedPath({request.message.target().data(), request.message.target().size()});
    // A length framed by another coding than chunked cannot be trusted to end where the parser thinks.
    const bool framed = !request.message.has_content_length() &&
                        request.message.count(http::field::transfer_encoding) > 0 &&
                        !request.message.chunked();
    if (!path || framed) return Send(server.handler.Refuse(400, peer), false, false);
    request.path = *path;
    const bool head = request.message.method() == http::verb::head;
    const bool keepAlive = request.message.keep_alive();
    Send(server.handler.Answer(request), keepAlive, head);
  }

  void Send(HttpAnswer answer, bool keepAlive, bool head) {
    keepAlive = keepAlive && !draining;
    auto& message = answer.message;
    message.keep_alive(keepAlive);
    const std::uint64_t length = answer.file ? answer.file->length : message.body().size();
    if (message.result() != http::status::not_modified) message.content_length(length);
    // The answer too must be taken within the request's time.
    stream.expires_after(server.limits.requestTimeout);
    if (head || message.result() == http::status::not_modified) {
      Write(std::make_shared<http::response<http::empty_body>>(std::move(message.base())), keepAlive);
    } else if (answer.file) {
      Write(
          std::make_shared<http::response<FilePartBody>>(std::move(message.base()), std::move(*answer.file)),
          keepAlive);
    } else {
      Write(std::make_shared<http::response<http::string_body>>(std::move(message)), keepAlive);
    }
  }

  template <typename Body>
  void Write(std::shared_ptr<http::response<Body>> message, bool keepAlive) {
    http::async_write(stream, *message,
                      [self = shared_from_this(), message, keepAlive](const error_code& error, std::size_t) {
                        if (error) return self->stream.close();
                        if (!keepAlive) return self->Linger();
                        self->WaitForRequest();
                      });
  }

  // Ends the sending side and reads what the client still sends until it closes too, for a moment at
  // most: closing with unread bytes would reset the connection, and the answer could be lost with it.
  void Linger() {
    error_code ignored;
    stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
    stream.expires_after(kLinger);
    Discard();
  }

  void Discard() {
    buffer.clear();
    stream.async_read_some(buffer.prepare(kReadPieceBytes),
                           [self = shared_from_this()](const error_code& error, std::size_t) {
                             if (error) return self->stream.close();
                             self->Discard();
                           });
  }

  HttpServer& server;
  beast::tcp_stream stream;
  const asio::ip::address peer;
  beast::flat_buffer buffer;
  std::optional<http::request_parser<http::string_body>> parser;
  bool admitted = false;
  bool idle = true;
  bool draining = false;
};

HttpServer::HttpServer(HttpHandler& handler, HttpLimits limits)
    : handler(handler), limits(limits), context(std::make_unique<asio::io_context>(limits.threads)) {
  auto strand = asio::make_strand(*context);
  acceptor = std::make_unique<tcp::acceptor>(strand);
  drainDeadline = std::make_unique<asio::steady_timer>(strand);
  acceptRetry = std::make_unique<asio::steady_timer>(strand);
}

HttpServer::~HttpServer() {
  {
    std::lock_guard lock(mutex);
    running = false;
  }
  acceptRetry.reset();
  drainDeadline.reset();
  acceptor.reset();
  // Destroys the handlers still waiting, and with them the connections of an ended drain.
  context.reset();
}

int HttpServer::Bind(const std::string& host, int port) {
  const std::string where = host + ":" + std::to_string(port);
  error_code error;
  tcp::resolver resolver(*context);
  const auto endpoints = resolver.resolve(host, std::to_string(port), tcp::resolver::numeric_service, error);
  if (error || endpoints.empty())
    throw std::runtime_error("cannot listen on " + where + ": " + error.message());
  const tcp::endpoint endpoint = *endpoints.begin();
  // SO_REUSEADDR only lets a restart bind over connections in TIME_WAIT; a port that another server
  // listens on stays an error (SO_REUSEPORT would share it silently).
  if (acceptor->open(endpoint.protocol(), error) ||
      acceptor->set_option(tcp::acceptor::reuse_address(true), error) || acceptor->bind(endpoint, error) ||
      acceptor->listen(asio::socket_base::max_listen_connections, error)) {
    throw std::runtime_error("cannot listen on " + where + ": " + error.message());
  }
  return acceptor->local_endpoint().port();
}

void HttpServer::Run() {
  {
    std::lock_guard lock(mutex);
    running = true;
  }
  asio::dispatch(acceptor->get_executor(), [this] { Accept(); });
  std::vector<std::thread> threads;
  for (int i = 1; i < limits.threads; ++i) threads.emplace_back([this] { context->run(); });
  context->run();
  for (std::thread& thread : threads) thread.join();
  std::lock_guard lock(mutex);
  running = false;
}

void HttpServer::Stop() {
  asio::post(acceptor->get_executor(), [this] {
    std::vector<std::shared_ptr<Connection>> open;
    {
      std::lock_guard lock(mutex);
      if (stopping) return;
      stopping = true;
      for (Connection* connection : connections) {
        // A connection whose last owner is gone is leaving already.
        if (auto owned = connection->weak_from_this().lock()) open.push_back(std::move(owned));
      }
      if (connections.empty()) context->stop();
    }
    error_code ignored;
    acceptor->close(ignored);
    acceptRetry->cancel();
    for (const auto& connection : open) connection->Drain();
    drainDeadline->expires_after(limits.drainTimeout);
    drainDeadline->async_wait([this](const error_code& error) {
      if (!error) context->stop();
    });
  });
}

int HttpServer::OpenConnections() const {
  std::lock_guard lock(mutex);
  return static_cast<int>(connections.size());
}

void HttpServer::Accept() {
  acceptor->async_accept(asio::make_strand(*context), [this](const error_code& error, tcp::socket socket) {
    if (error == asio::error::operation_aborted || !acceptor->is_open()) return;
    if (error) {
      acceptRetry->expires_after(kAcceptRetry);
      acceptRetry->async_wait([this](const error_code& waited) {
        if (!waited) Accept();
      });
      return;
    }
    error_code ignored;
    const asio::ip::address peer = socket.remote_endpoint(ignored).address();
    // Answers are small and written in pieces; waiting to coalesce them costs a delayed ACK each.
    socket.set_option(tcp::no_delay(true), ignored);
    auto connection = std::make_shared<Connection>(*this, std::move(socket), peer);
    if (Admit(connection.get(), peer)) connection->Start();
    Accept();
  });
}

bool HttpServer::Admit(Connection* connection, const asio::ip::address& peer) {
  std::lock_guard lock(mutex);
  if (stopping || static_cast<int>(connections.size()) >= limits.maxConnections) return false;
  const auto counted = perAddress.find(peer);
  const int count = counted == perAddress.end() ? 0 : counted->second;
  if (limits.connectionsPerAddress > 0 && count >= limits.connectionsPerAddress &&
      !handler.IsUncapped(peer)) {
    return false;
  }
  ++perAddress[peer];
  connections.insert(connection);
  return true;
}

void HttpServer::Forget(Connection* connection, const asio::ip::address& peer) {
  std::lock_guard lock(mutex);
  connections.erase(connection);
  if (auto count = perAddress.find(peer); count != perAddress.end() && --count->second <= 0)
    perAddress.erase(count);
  // The drain ends with the last connection, before its deadline.
  if (stopping && running && connections.empty()) context->stop();
}

}  // namespace Kestrune::Zentavo::Server
