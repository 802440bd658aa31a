// Load client for zentavo-server: many keep-alive connections send pre-signed "uploadData" requests
// over loopback and the client reports uploads per second and the latency percentiles. Bounded in
// requests and seconds. Without --target it serves from an in-process server on a temporary SQLite
// file, so that one command measures the whole path from socket to commit.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <barrier>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "GameServer.h"
#include "GameStore.h"
#include "RankCalendar.h"
#include "ServerClock.h"
#include "ServerConfig.h"
#include "UploadBody.h"
#include "protocol/ApiSignature.h"

namespace {

namespace Server = Kestrune::Zentavo::Server;
using Clock = std::chrono::steady_clock;

constexpr const char* kKey = "0123456789abcdefABCDEF0123456789";
constexpr const char* kBundle = "com.kestrune.zentavo";

struct Options {
  std::string host = "127.0.0.1";
  int port = 0;    // 0: serve in-process
  std::string db;  // the in-process server's store; a temporary SQLite file when empty
  int connections = 16;
  int requests = 100000;
  int seconds = 20;
  int devices = 512;
  int levels = 60;
  // Connections that stay open beside the load, half idle and half sending a request head a byte a
  // second, as a slow or hostile client would.
  int slow = 0;
  // Connections that post analytics events beside the load as fast as they can, each request under a
  // new device token and as large as the server takes, as a flood would.
  int flood = 0;
  // Seeds this many ranked players in the in-process server's store, then measures the ranking's
  // requests (getSelfRankVal, getRankData) instead of uploads.
  int rankPlayers = 0;
};

// One upload ready to send: its body and the headers that sign it.
struct SignedUpload {
  std::string body;
  httplib::Headers headers;
};

bool IsLoopback(const std::string& host) {
  return host == "127.0.0.1" || host == "localhost";
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const std::string value = argv[i + 1];
    if (name == "--target") {
      const auto colon = value.rfind(':');
      if (colon == std::string::npos) return false;
      options.host = value.substr(0, colon);
      options.port = std::stoi(value.substr(colon + 1));
    } else if (name == "--db") {
      options.db = value;
    } else if (name == "--connections") {
      options.connections = std::stoi(value);
    } else if (name == "--requests") {
      options.requests = std::stoi(value);
    } else if (name == "--seconds") {
      options.seconds = std::stoi(value);
    } else if (name == "--devices") {
      options.devices = std::stoi(value);
    } else if (name == "--rank-players") {
      options.rankPlayers = std::stoi(value);
    } else if (name == "--flood") {
      options.flood = std::stoi(value);
    } else if (name == "--slow") {
      options.slow = std::stoi(value);
    } else {
      return false;
    }
  }
  const bool loopbackDb = options.db.empty() || options.db.starts_with("sqlite:") ||
                          options.db.find("@127.0.0.1") != std::string::npos ||
                          options.db.find("@localhost") != std::string::npos;
  return (argc % 2 == 1) && IsLoopback(options.host) && loopbackDb && options.connections > 0 &&
         options.devices > 0 && options.requests > 0 && options.seconds > 0 && options.slow >= 0 &&
         options.flood >= 0 && options.rankPlayers >= 0 && (options.rankPlayers == 0 || options.port == 0);
}

// The slow connections, kept open for the whole run: one that the server cuts off (its deadlines do) is
// opened again at once. They come from 127.0.0.2 onwards, 50 to an address, so that a per-address cap
// of the server's default does not refuse them.
class SlowClients {
 public:
  SlowClients(int port, int count) : port(port), sockets(static_cast<std::size_t>(count), -1) {
    for (std::size_t i = 0; i < sockets.size(); ++i) Open(i);
    if (!sockets.empty()) ticking = std::thread([this] { Tick(); });
  }
  ~SlowClients() {
    stop = true;
    if (ticking.joinable()) ticking.join();
    for (int socket : sockets) ::close(socket);
  }
  int Open() const {
    return static_cast<int>(std::count_if(sockets.begin(), sockets.end(), [](int s) { return s >= 0; }));
  }
  int Reopened() const { return reopened; }

 private:
  void Open(std::size_t i) {
    if (sockets[i] >= 0) ::close(sockets[i]);
    sockets[i] = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(0x7f000002 + static_cast<std::uint32_t>(i / 50));
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<std::uint16_t>(port));
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(sockets[i], reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(sockets[i], reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
      ::close(sockets[i]);
      sockets[i] = -1;
      return;
    }
    if (i % 2 == 1) Send(i, "POST /api/uploadData HTTP/1.1\r\nHost: slow\r\n");
  }
  void Send(std::size_t i, std::string_view bytes) {
    if (::send(sockets[i], bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0) Open(i);
  }
  void Tick() {
    while (!stop) {
      for (std::size_t i = 0; i < sockets.size() && !stop; ++i) {
        char byte;
        const ssize_t read = sockets[i] < 0 ? 0 : ::recv(sockets[i], &byte, 1, MSG_DONTWAIT);
        if (read == 0 || (read < 0 && errno != EAGAIN)) {
          ++reopened;
          Open(i);
        } else if (i % 2 == 1) {
          Send(i, "x");
        }
      }
      for (int tenth = 0; tenth < 10 && !stop; ++tenth)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }

  const int port;
  std::vector<int> sockets;
  std::atomic<bool> stop{false};
  std::atomic<int> reopened{0};
  std::thread ticking;
};

// A player well into the catalogue, so every upload also enters the ranking; `round` raises one
// level's stars and the coins, as the game's upload after a won level would.
std::string UploadBody(int device, int round, int levels) {
  ServerTest::Progress progress;
  progress.stars.clear();
  for (int k = 0; k < levels; ++k) progress.stars.push_back(k < round % levels ? 3 : (k + device) % 3);
  progress.name = "bench" + std::to_string(device);
  progress.coin = 100 + round;
  progress.starReward = round * 3;
  return ServerTest::UploadBody(progress);
}

// The headers of a request of `device` with `body` (none for a GET), signed as the game signs it.
httplib::Headers SignedHeaders(const std::string& device, std::optional<std::string_view> body) {
  return {
      {"Device-Token", device},
      {"Bundle-Identifier", kBundle},
      {"Api-Signature", Kestrune::Zentavo::ApiSignature(device, kKey, body)},
      {"App-ver", "1.0.0"},
  };
}

SignedUpload Sign(const std::string& device, std::string body) {
  httplib::Headers headers = SignedHeaders(device, body);
  return {std::move(body), std::move(headers)};
}

double Percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  const auto index = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1));
  return sorted[index];
}

// The event flood: posts of 256 KB until `stop`, counting what was stored and refused.
class EventFlood {
 public:
  EventFlood(const Options& options, int connections) {
    // 131,000 two-byte lines: the most rows a body within the default size can ask for.
    for (int i = 0; i < 131000; ++i) body += "e\n";
    for (int c = 0; c < connections; ++c) {
      threads.emplace_back([this, &options, c] {
        httplib::Client http(options.host, options.port);
        http.set_keep_alive(true);
        http.set_tcp_nodelay(true);
        for (int n = 0; !stop; ++n) {
          const std::string device = "flood-" + std::to_string(c) + "-" + std::to_string(n);
          const auto result = http.Post("/api/events", SignedHeaders(device, body), body, "text/plain");
          if (result && result->status == 200) {
            ++accepted;
          } else {
            ++refused;
          }
        }
      });
    }
  }
  ~EventFlood() { Stop(); }
  void Stop() {
    stop = true;
    for (std::thread& thread : threads) {
      if (thread.joinable()) thread.join();
    }
  }
  int Accepted() const { return accepted; }
  int Refused() const { return refused; }

 private:
  std::string body;
  std::atomic<bool> stop{false};
  std::atomic<int> accepted{0};
  std::atomic<int> refused{0};
  std::vector<std::thread> threads;
};

// Players "rank-0" … "rank-(count-1)" in the running period, written through the store as the server
// writes them. Their stars spread evenly over 1 to 600 (a busy week's levels), so equal scores come in
// groups of count / 600, placed by the order they were reached.
void SeedRanking(Server::GameStore& store, const Server::ServerConfig& config, std::int64_t now, int count) {
  const auto period = Server::RankCalendar(config.rank).PeriodAt(now);
  if (!period) throw std::runtime_error("no ranking period runs now");
  constexpr int kBatch = 20000;
  for (int first = 0; first < count; first += kBatch) {
    auto tx = store.Begin();
    for (int i = first; i < std::min(count, first + kBatch); ++i) {
      Server::PlayerRow player;
      player.device = "rank-" + std::to_string(i);
      player.name = "p" + std::to_string(i);
      player.stage = 20;
      player.updatedAt = now;
      const std::int64_t id = tx->InsertPlayer(player).value();
      const std::int64_t stars = 1 + (static_cast<std::int64_t>(i) * 7919) % 600;
      tx->SaveRisenScore({*period, id, stars, stars, now, 0, false, false});
    }
    tx->Commit();
  }
}

// Asks for random seeded players' places and tables until the deadline and prints the percentiles.
int MeasureRanking(const Options& options) {
  struct Kind {
    const char* name;
    std::vector<double> latencies;
    int failed = 0;
  };
  std::vector<std::array<Kind, 2>> perConnection(static_cast<std::size_t>(options.connections));
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(options.seconds);
  std::atomic<int> issued{0};
  std::vector<std::thread> workers;
  for (int c = 0; c < options.connections; ++c) {
    workers.emplace_back([&, c] {
      httplib::Client http(options.host, options.port);
      http.set_keep_alive(true);
      http.set_tcp_nodelay(true);
      std::mt19937 random(static_cast<unsigned>(c));
      auto& kinds = perConnection[c];
      kinds[0].name = "getSelfRankVal";
      kinds[1].name = "getRankData";
      for (int n = 0; Clock::now() < deadline && issued.fetch_add(1) < options.requests; ++n) {
        const std::string device =
            "rank-" + std::to_string(random() % static_cast<unsigned>(options.rankPlayers));
        const bool table = n % 2 == 1;
        const std::string body = R"({"is_get_rank":0})";
        const httplib::Headers headers =
            SignedHeaders(device, table ? std::optional<std::string_view>(body) : std::nullopt);
        const Clock::time_point sent = Clock::now();
        const auto result = table ? http.Post("/api/getRankData", headers, body, "")
                                  : http.Get("/api/getSelfRankVal", headers);
        kinds[table].latencies.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        if (!result || result->status != 200 || result->body.find("\"code\":200") == std::string::npos) {
          ++kinds[table].failed;
        }
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  int failed = 0;
  for (int k = 0; k < 2; ++k) {
    std::vector<double> all;
    int kindFailed = 0;
    for (const auto& kinds : perConnection) {
      all.insert(all.end(), kinds[k].latencies.begin(), kinds[k].latencies.end());
      kindFailed += kinds[k].failed;
    }
    std::sort(all.begin(), all.end());
    std::printf(
        "%s with %d players: %zu requests over %d connections, %d failed, p50 %.3f ms  p99 %.3f ms  max %.3f "
        "ms\n",
        k == 0 ? "getSelfRankVal" : "getRankData", options.rankPlayers, all.size(), options.connections,
        kindFailed, Percentile(all, 0.50), Percentile(all, 0.99), all.empty() ? 0.0 : all.back());
    failed += kindFailed;
  }
  return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "Usage: server_load [--target 127.0.0.1:PORT | --db URL] [--connections N] [--requests N] "
                 "[--seconds S] [--devices N] [--slow N] [--flood N] [--rank-players N]\n(loopback only; the "
                 "target must "
                 "use the bench key %s... via "
                 "ZENTAVO_SERVER_KEY)\n",
                 std::string(kKey).substr(0, 4).c_str());
    return 2;
  }

  // The in-process server, when no target is given.
  std::filesystem::path folder;
  std::unique_ptr<Server::GameStore> store;
  std::unique_ptr<Server::GameServer> server;
  std::thread serving;
  Server::ServerConfig config;
  Server::ServerClock clock;
  if (options.port == 0) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zentavo-load-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    folder = pattern;
    config.key = kKey;
    config.threads = options.connections + 2;
    config.connections.perAddress = 0;
    config.deviceRate = {};
    config.addressRate = {};
    store =
        Server::GameStore::Open(options.db.empty() ? "sqlite:" + (folder / "load.db").string() : options.db);
    server = std::make_unique<Server::GameServer>(config, *store, clock, false);
    options.port = server->Bind("127.0.0.1", 0);
    serving = std::thread([&] { server->Run(); });
  }

  if (options.rankPlayers > 0) {
    const auto seeding = Clock::now();
    clock.Set(clock.Now());
    SeedRanking(*store, config, clock.Now(), options.rankPlayers);
    std::printf("seeded %d ranked players in %.1f s\n", options.rankPlayers,
                std::chrono::duration<double>(Clock::now() - seeding).count());
    const int status = MeasureRanking(options);
    server->Stop();
    serving.join();
    server.reset();
    store.reset();
    std::filesystem::remove_all(folder);
    return status;
  }

  constexpr int kRounds = 8;
  std::vector<std::vector<SignedUpload>> uploads(static_cast<std::size_t>(options.devices));
  for (int d = 0; d < options.devices; ++d) {
    for (int round = 0; round < kRounds; ++round) {
      uploads[d].push_back(Sign("load-" + std::to_string(d), UploadBody(d, round, options.levels)));
    }
  }

  const SlowClients slow(options.port, options.slow);
  EventFlood flood(options, options.flood);
  std::atomic<int> issued{0};
  std::atomic<int> failed{0};
  std::vector<std::vector<double>> latencies(static_cast<std::size_t>(options.connections));
  // Every connection is open before the clock starts: httplib's listen backlog is short, and a
  // dropped SYN would add a second's retry to the figures that has nothing to do with uploads.
  std::barrier ready(options.connections + 1);
  Clock::time_point start;
  Clock::time_point deadline;
  std::vector<std::thread> workers;
  for (int c = 0; c < options.connections; ++c) {
    workers.emplace_back([&, c] {
      httplib::Client http(options.host, options.port);
      http.set_keep_alive(true);
      http.set_tcp_nodelay(true);
      if (!http.Get("/health")) ++failed;
      ready.arrive_and_wait();
      std::vector<double>& mine = latencies[c];
      // Each device belongs to one connection, so its uploads arrive in order as from one phone.
      for (int n = 0;; ++n) {
        if (issued.fetch_add(1) >= options.requests || Clock::now() >= deadline) return;
        const int devicesHere = (options.devices - c + options.connections - 1) / options.connections;
        if (devicesHere <= 0) return;
        const int device = c + (n % devicesHere) * options.connections;
        const SignedUpload& upload = uploads[device][(n / devicesHere) % kRounds];
        const Clock::time_point sent = Clock::now();
        const auto result = http.Post("/api/uploadData", upload.headers, upload.body, "");
        mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        if (!result || result->status != 200) ++failed;
      }
    });
  }
  start = Clock::now();
  deadline = start + std::chrono::seconds(options.seconds);
  ready.arrive_and_wait();
  for (std::thread& worker : workers) worker.join();
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

  std::vector<double> all;
  for (const auto& part : latencies) all.insert(all.end(), part.begin(), part.end());
  std::sort(all.begin(), all.end());
  std::printf("uploads %zu in %.2f s over %d connections (%d devices, %d levels each), %d failed\n",
              all.size(), elapsed, options.connections, options.devices, options.levels, failed.load());
  flood.Stop();
  if (options.flood > 0) {
    std::printf("event flood: %d posts of 256 KB stored, %d refused\n", flood.Accepted(), flood.Refused());
  }
  if (options.slow > 0) {
    std::printf("slow connections: %d open at the end, %d reopened after the server cut them off\n",
                slow.Open(), slow.Reopened());
  }
  std::printf("uploads/s %.0f  p50 %.3f ms  p99 %.3f ms  max %.3f ms\n",
              static_cast<double>(all.size()) / elapsed, Percentile(all, 0.50), Percentile(all, 0.99),
              all.empty() ? 0.0 : all.back());

  if (server) {
    server->Stop();
    serving.join();
    server.reset();
    store.reset();
    std::filesystem::remove_all(folder);
  }
  return failed == 0 ? 0 : 1;
}
