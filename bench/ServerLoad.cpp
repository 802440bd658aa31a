// Load client for zentavo-server: many keep-alive connections send pre-signed "uploadData" requests
// over loopback and the client reports uploads per second and the latency percentiles. Bounded in
// requests and seconds. Without --target it serves from an in-process server on a temporary SQLite
// file, so that one command measures the whole path from socket to commit.
#include <httplib.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "GameServer.h"
#include "GameStore.h"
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
    } else {
      return false;
    }
  }
  const bool loopbackDb = options.db.empty() || options.db.starts_with("sqlite:") ||
                          options.db.find("@127.0.0.1") != std::string::npos ||
                          options.db.find("@localhost") != std::string::npos;
  return (argc % 2 == 1) && IsLoopback(options.host) && loopbackDb && options.connections > 0 &&
         options.devices > 0 && options.requests > 0 && options.seconds > 0;
}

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

SignedUpload Sign(const std::string& device, std::string body) {
  httplib::Headers headers{
      {"Device-Token", device},
      {"Bundle-Identifier", kBundle},
      {"Api-Signature", Kestrune::Zentavo::ApiSignature(device, kKey, std::string_view(body))},
      {"App-ver", "1.0.0"},
  };
  return {std::move(body), std::move(headers)};
}

double Percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  const auto index = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1));
  return sorted[index];
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "Usage: server_load [--target 127.0.0.1:PORT | --db URL] [--connections N] [--requests N] "
                 "[--seconds S] [--devices N]\n(loopback only; the target must use the bench key %s... via "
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
    config.deviceRate = {};
    config.addressRate = {};
    store =
        Server::GameStore::Open(options.db.empty() ? "sqlite:" + (folder / "load.db").string() : options.db);
    server = std::make_unique<Server::GameServer>(config, *store, clock, false);
    options.port = server->Bind("127.0.0.1", 0);
    serving = std::thread([&] { server->Run(); });
  }

  constexpr int kRounds = 8;
  std::vector<std::vector<SignedUpload>> uploads(static_cast<std::size_t>(options.devices));
  for (int d = 0; d < options.devices; ++d) {
    for (int round = 0; round < kRounds; ++round) {
      uploads[d].push_back(Sign("load-" + std::to_string(d), UploadBody(d, round, options.levels)));
    }
  }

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
