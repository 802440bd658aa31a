#pragma once

#include <string>
#include <vector>

namespace Kestrune::Zentavo::Server {

// What `zentavo-server` was asked to do.
struct ServerCommandLine {
  std::string host = "127.0.0.1";
  int port = 8282;
  std::string db = "sqlite:zentavo-server.db";
  // Whether --db was given; without it the settings' "db" (or ZENTAVO_SERVER_DB) wins over the default.
  bool dbGiven = false;
  std::string config;
  // Overrides the settings file's "webRoot" when set.
  std::string webRoot;
  bool accessLog = true;
  bool help = false;
  bool version = false;
  // Set when the arguments cannot be understood; the rest is then undefined.
  std::string error;

  // Reads the arguments after the program's name.
  static ServerCommandLine Parse(const std::vector<std::string>& arguments);
  // The --help text.
  static const char* Usage();
};

}  // namespace Kestrune::Zentavo::Server
