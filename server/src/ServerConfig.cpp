#include "ServerConfig.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Kestrune::Zentavo::Server {
namespace {

using Json = nlohmann::json;

template <typename T>
void Read(const Json& object, const char* member, T& target) {
  if (object.contains(member)) target = object.at(member).get<T>();
}

void ReadRate(const Json& limits, const char* prefix, RateSettings& rate) {
  Read(limits, (std::string(prefix) + "PerSecond").c_str(), rate.perSecond);
  Read(limits, (std::string(prefix) + "Burst").c_str(), rate.burst);
}

void Apply(const Json& doc, ServerConfig& config) {
  Read(doc, "key", config.key);
  Read(doc, "bundleIdentifiers", config.bundleIdentifiers);
  Read(doc, "basePath", config.basePath);
  Read(doc, "maxBodyBytes", config.maxBodyBytes);
  Read(doc, "levelCount", config.levelCount);
  Read(doc, "threads", config.threads);
  Read(doc, "webRoot", config.webRoot);
  if (doc.contains("ranking")) {
    const Json& rank = doc.at("ranking");
    Read(rank, "startTime", config.rank.startTime);
    Read(rank, "period", config.rank.period);
    Read(rank, "userLevel", config.rank.userLevel);
    Read(rank, "rewards", config.rank.rewards);
  }
  if (doc.contains("tasks")) {
    const Json& tasks = doc.at("tasks");
    Read(tasks, "period", config.tasks.period);
    Read(tasks, "userLevel", config.tasks.userLevel);
    if (tasks.contains("info")) {
      config.tasks.info.clear();
      for (const Json& task : tasks.at("info")) {
        config.tasks.info.push_back({task.at("target").get<int>(), task.at("reward").get<int>()});
      }
    }
  }
  if (doc.contains("connections")) {
    const Json& connections = doc.at("connections");
    Read(connections, "requestSeconds", config.connections.requestSeconds);
    Read(connections, "idleSeconds", config.connections.idleSeconds);
    Read(connections, "drainSeconds", config.connections.drainSeconds);
    Read(connections, "perAddress", config.connections.perAddress);
    Read(connections, "max", config.connections.max);
  }
  if (doc.contains("limits")) {
    ReadRate(doc.at("limits"), "device", config.deviceRate);
    ReadRate(doc.at("limits"), "address", config.addressRate);
  }
}

void Check(const ServerConfig& config) {
  if (config.key.empty()) {
    throw std::runtime_error("no signature key: set \"key\" in the configuration file or ZENTAVO_SERVER_KEY");
  }
  if (config.basePath.empty() || config.basePath.front() != '/' || config.basePath.back() != '/') {
    throw std::runtime_error("\"basePath\" must begin and end with '/'");
  }
  if (config.rank.period <= 0 || config.tasks.period <= 0) {
    throw std::runtime_error("ranking and task periods must be positive");
  }
  if (config.rank.rewards.size() != 4) {
    throw std::runtime_error("\"ranking.rewards\" needs four amounts: places 1, 2, 3 and 4 to 10");
  }
  if (config.tasks.info.size() != 5) throw std::runtime_error("\"tasks.info\" needs five weekday tasks");
  for (const RateSettings& rate : {config.deviceRate, config.addressRate}) {
    if (rate.perSecond > 0 && rate.burst < 1)
      throw std::runtime_error("a rate limit needs a burst of 1 or more");
  }
  if (config.levelCount < 1 || config.threads < 1 || config.maxBodyBytes < 1) {
    throw std::runtime_error("\"levelCount\", \"threads\" and \"maxBodyBytes\" must be positive");
  }
}

}  // namespace

ServerConfig ServerConfig::Load(const std::string& path) {
  ServerConfig config;
  if (!path.empty()) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read the configuration file " + path);
    try {
      Apply(Json::parse(in), config);
    } catch (const Json::exception& e) {
      throw std::runtime_error("bad configuration file " + path + ": " + e.what());
    }
  }
  if (const char* key = std::getenv("ZENTAVO_SERVER_KEY"); key && *key) config.key = key;
  Check(config);
  return config;
}

}  // namespace Kestrune::Zentavo::Server
