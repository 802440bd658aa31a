/*
 * Turns the program's arguments into a ServerCommandLine and supplies the help text. Parse walks
 * the arguments once, first checking that each option is known and has or lacks a value as it
 * should, then storing it; --listen goes through ParseListen. The first problem is written to
 * error and ends the walk. Help and version are only recorded as flags, so the caller acts on them
 * and must look at error before using anything else.
 */
#include "ServerCommandLine.h"

#include <charconv>

#include "platform/CommandArguments.h"

namespace Kestrune::Zentavo::Server {
namespace {

bool ParseListen(const std::string& text, ServerCommandLine& options) {
  // The last colon separates the port, so an address that itself holds colons works: [::1]:8282
  // gives host [::1] and port 8282.
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  int port = -1;
  const char* first = text.data() + colon + 1;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, port);
  // A text such as 80x stops from_chars before the end and an empty port leaves nothing to read;
  // both fail, as does 70000. The options are written only after this, so a refused value changes
  // nothing.
  if (error != std::errc() || end != last || first == last || port < 0 || port > 65535) return false;
  options.host = text.substr(0, colon);
  options.port = port;
  return true;
}

}  // namespace

const char* ServerCommandLine::Usage() {
  return "Usage: zentavo-server [--listen HOST:PORT] [--db URL] [--config FILE] [--web-root DIR]\n"
         "                      [--no-access-log]\n"
         "\n"
         "The game server of Zentavo.\n"
         "\n"
         "  --listen HOST:PORT  address to serve on (default 127.0.0.1:8282; port 0 picks a free one)\n"
         "  --db URL            sqlite:PATH (default sqlite:zentavo-server.db in the current folder)\n"
         "                      or postgresql://USER@HOST:PORT/DATABASE, shared by several servers\n"
         "  --config FILE       JSON settings: key, bundleIdentifiers, basePath, ranking, tasks, limits\n"
         "  --web-root DIR      serve the web build in DIR at / (index.html) beside the API; overrides\n"
         "                      \"webRoot\" of FILE\n"
         "  --no-access-log     do not write an access line per request\n"
         "  --help              show this text and exit\n"
         "  --version           show the version and exit\n"
         "Options that take a value take it as --option VALUE or --option=VALUE.\n"
         "\n"
         "Every setting of FILE may also come from the environment, which wins: ZENTAVO_SERVER_KEY for\n"
         "\"key\", ZENTAVO_SERVER_DB for \"db\" (the database URL), ZENTAVO_SERVER_RANKING_PERIOD for\n"
         "\"ranking.period\" and so on. --db wins over both.\n"
         "GET /health answers {\"status\":\"ok\"} while the database answers; GET /metrics the counters in\n"
         "the Prometheus text format (to \"metricsFrom\", loopback by default). SIGTERM stops the server\n"
         "after the requests in progress, within \"connections.drainSeconds\".\n";
}

ServerCommandLine ServerCommandLine::Parse(const std::vector<std::string>& arguments) {
  ServerCommandLine options;
  for (std::size_t i = 0; i < arguments.size() && options.error.empty(); ++i) {
    const Platform::CommandArgument argument = Platform::CommandArgument::Split(arguments[i]);
    const std::string& name = argument.name;
    const bool flag = name == "--help" || name == "-h" || name == "--version" || name == "--no-access-log";
    const bool valued = name == "--listen" || name == "--db" || name == "--config" || name == "--web-root";
    if (!flag && !valued) {
      options.error = "unknown option '" + name + "'";
      break;
    }
    if (flag && argument.attached) {
      options.error = "'" + name + "' takes no value";
      break;
    }
    // Must come before the value is taken, as ++i below would otherwise read past the last
    // argument.
    if (valued && !argument.attached && i + 1 == arguments.size()) {
      options.error = "'" + name + "' needs a value";
      break;
    }
    // Advancing i here makes the loop skip the value. It is taken as it stands, even when it
    // begins with a dash.
    const std::string value = flag ? std::string() : argument.attached ? *argument.attached : arguments[++i];
    if (name == "--help" || name == "-h") {
      options.help = true;
    } else if (name == "--version") {
      options.version = true;
    } else if (name == "--no-access-log") {
      options.accessLog = false;
    } else if (name == "--listen") {
      if (!ParseListen(value, options)) options.error = "--listen wants HOST:PORT";
    } else if (name == "--db") {
      options.db = value;
      options.dbGiven = true;
    } else if (name == "--config") {
      options.config = value;
    } else {
      // What is left is --web-root, so a new option with a value needs its own branch above as
      // well as an entry in valued.
      options.webRoot = value;
    }
  }
  return options;
}

}  // namespace Kestrune::Zentavo::Server
