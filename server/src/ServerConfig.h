#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "protocol/EventLines.h"

namespace Kestrune::Zentavo::Server {

// The weekly ranking: periods of `period` seconds from `startTime`, open to players beyond `userLevel`.
struct RankSettings {
  std::int64_t startTime = 1704067200;  // a Monday, 00:00 UTC
  std::int64_t period = 7 * 24 * 3600;
  int userLevel = 10;
  // Coins for places 1, 2 and 3, then one amount for places 4 to 10.
  std::vector<int> rewards{500, 300, 200, 100};
  // Finished periods whose rows are kept beside the running one; older ones are deleted. 0 keeps them
  // all.
  int keepPeriods = 8;
};

// One weekday task: how many levels to win and the coins it pays.
struct TaskSetting {
  int target = 0;
  int reward = 0;
};

// The daily tasks that the game shows from Monday to Friday.
struct TaskSettings {
  std::int64_t period = 24 * 3600;
  int userLevel = 5;
  std::vector<TaskSetting> info{{3, 50}, {5, 60}, {2, 50}, {4, 60}, {6, 80}};
};

// A token bucket: `perSecond` tokens refill up to `burst`; a rate of 0 turns the limit off.
struct RateSettings {
  double perSecond = 0;
  double burst = 0;
};

// What each connection may take: a slow or idle client is cut off after these, and SIGTERM waits for
// the requests in progress no longer than the drain time.
struct ConnectionSettings {
  double requestSeconds = 10;
  double idleSeconds = 15;
  double drainSeconds = 10;
  // Open connections from one client address; 0 leaves them unlimited.
  int perAddress = 64;
  int max = 20000;
};

// What the analytics endpoint takes: each request and each device a day are bounded, every line is
// checked, and rows older than the retention are deleted.
struct EventSettings {
  int linesPerRequest = Protocol::kEventLinesPerRequest;
  int lineBytes = Protocol::kEventLineBytes;
  // 0 leaves a device's day unlimited.
  int linesPerDeviceDay = 10000;
  // 0 keeps the rows for ever.
  int retentionDays = 90;
  // Lines per client address, whatever device tokens it sends them under.
  RateSettings addressLines{100, 20000};
};

// Everything the server is told from outside: its configuration file and the environment.
struct ServerConfig {
  // The key the running game version signs with, and the older (or newer) ones still accepted; a
  // request signed with any of them is genuine.
  std::string key;
  std::vector<std::string> keys;
  // The database URL; empty leaves it to the command line's default.
  std::string db;
  std::vector<std::string> bundleIdentifiers{"com.kestrune.zentavo"};
  std::string basePath = "/api/";
  std::size_t maxBodyBytes = Protocol::kMaxBodyBytes;
  int levelCount = 1000;
  int threads = 16;
  RankSettings rank;
  TaskSettings tasks;
  RateSettings deviceRate{20, 60};
  RateSettings addressRate{500, 2000};
  ConnectionSettings connections;
  EventSettings events;
  // Proxies in front of the server (addresses or CIDR ranges) whose X-Forwarded-For names the client.
  std::vector<std::string> trustedProxies;
  // Who may read /metrics, by the socket's address; everybody else gets 404.
  std::vector<std::string> metricsFrom{"127.0.0.1", "::1"};
  // The folder of the web build, served at the root beside the API; empty serves no files.
  std::string webRoot;

  // Reads the JSON file at `path` (built-in defaults when empty); then every setting may come from the
  // environment, which wins: ZENTAVO_SERVER_ and the setting's path in capitals with underscores
  // (ZENTAVO_SERVER_KEY, ZENTAVO_SERVER_DB, ZENTAVO_SERVER_RANKING_PERIOD, …). Throws
  // std::runtime_error with a message naming the setting when the file is unreadable or malformed, holds
  // an unknown member or a value of the wrong type, when a ZENTAVO_SERVER_ variable names no setting, or
  // when the result leaves the server without a key.
  static ServerConfig Load(const std::string& path);
  // The keys that verify a signature: `key`, then `keys`.
  std::vector<std::string> VerifyingKeys() const;
};

}  // namespace Kestrune::Zentavo::Server
