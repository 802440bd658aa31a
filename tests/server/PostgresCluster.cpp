/*
 * Runs one throwaway PostgreSQL server for the whole test run. A googletest environment registered
 * during static initialisation looks for the server programs, starts the cluster before the first
 * test and stops it after the last. In between, tests reach it through `Shared()` and ask
 * `NewDatabase()` for the URL of an empty database of their own. Creating, starting, restarting
 * and stopping the server all go through `Run()`, which waits for a child process and throws if it
 * fails.
 */
#include "PostgresCluster.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <pqxx/pqxx>
#include <stdexcept>
#include <vector>

namespace ServerTest {
namespace {

constexpr const char* kUser = "zentavo";
constexpr const char* kUnprivileged = "nobody";

// Null until `Start()` has succeeded and again after `StopShared()`; `Shared()` throws in both
// states.
std::unique_ptr<PostgresCluster> shared;

bool HasPrograms(const std::filesystem::path& folder) {
  return std::filesystem::exists(folder / "initdb") && std::filesystem::exists(folder / "pg_ctl") &&
         std::filesystem::exists(folder / "postgres");
}

// A port that was free a moment ago: the kernel's pick for a socket bound to port 0.
int FreePort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(s);
    throw std::runtime_error("no free port");
  }
  close(s);
  return ntohs(address.sin_port);
}

// Starts the run's cluster when the programs are there, and skips every test of the run when not.
class PostgresEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    const std::string programs = PostgresCluster::FindPrograms();
    if (programs.empty()) GTEST_SKIP() << "PostgreSQL server programs (initdb, pg_ctl) are not installed";
    PostgresCluster::Start(programs);
  }
  void TearDown() override { PostgresCluster::StopShared(); }
};

// googletest owns the registered environment and deletes it, so nothing here may.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new PostgresEnvironment);

}  // namespace

std::string PostgresCluster::FindPrograms() {
  if (const char* path = std::getenv("PATH")) {
    std::string paths = path;
    // With `<=`, a trailing colon gives one last empty entry, which is skipped: "/a:" yields "/a",
    // then "" at start 3, and start 4 ends the loop.
    for (std::size_t start = 0; start <= paths.size();) {
      std::size_t end = paths.find(':', start);
      if (end == std::string::npos) end = paths.size();
      const std::filesystem::path folder = paths.substr(start, end - start);
      if (!folder.empty() && HasPrograms(folder))
        return std::filesystem::canonical(folder / "initdb").parent_path();
      start = end + 1;
    }
  }
  // With the error code, a missing folder gives an empty loop instead of an exception. Iteration
  // order is unspecified, so with several versions installed any complete one may be chosen.
  std::error_code error;
  for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
    if (HasPrograms(version.path() / "bin")) return (version.path() / "bin").string();
  }
  return "";
}

PostgresCluster& PostgresCluster::Shared() {
  if (!shared) throw std::runtime_error("the PostgreSQL cluster of the tests is not running");
  return *shared;
}

void PostgresCluster::Start(const std::string& programs) {
  shared.reset(new PostgresCluster(programs));
}

void PostgresCluster::StopShared() {
  shared.reset();
}

PostgresCluster::PostgresCluster(const std::string& programs) : programs(programs), port(FreePort()) {
  // PostgreSQL refuses to run as root, so under root the folder must belong to the user that
  // `Run()` switches to before initdb writes there.
  if (geteuid() == 0) {
    const passwd* user = getpwnam(kUnprivileged);
    if (!user || chown(folder.Path().c_str(), user->pw_uid, user->pw_gid) != 0) {
      throw std::runtime_error("cannot hand the cluster's folder to an unprivileged user");
    }
  }
  const std::string data = (folder.Path() / "data").string();
  Run("initdb", {"-D", data, "-U", kUser, "--auth=trust", "-E", "UTF8", "--no-sync"});
  // The Unix socket goes into the cluster's own folder, and `-F` turns fsync off, since the data
  // need not survive a crash.
  const std::string options = "-h 127.0.0.1 -p " + std::to_string(port) + " -k " + folder.Path().string() +
                              " -F -c max_connections=200";
  Run("pg_ctl", {"-D", data, "-o", options, "-l", (folder.Path() / "log").string(), "-w", "start"});
}

PostgresCluster::~PostgresCluster() {
  try {
    Run("pg_ctl", {"-D", (folder.Path() / "data").string(), "-m", "immediate", "-w", "stop"});
  } catch (const std::exception&) {
    // The folder goes all the same; a server left behind dies with its files.
  }
}

// pg_ctl reuses the options of the previous start, so the port and the URLs already handed out
// stay valid, but open connections are cut.
void PostgresCluster::Restart() const {
  Run("pg_ctl", {"-D", (folder.Path() / "data").string(), "-m", "fast", "-l",
                 (folder.Path() / "log").string(), "-w", "restart"});
}

std::string PostgresCluster::NewDatabase() {
  const std::string name = "zentavo_test_" + std::to_string(++databases);
  const std::string base = "postgresql://" + std::string(kUser) + "@127.0.0.1:" + std::to_string(port) + "/";
  pqxx::connection admin(base + "postgres");
  // CREATE DATABASE cannot run inside a transaction block, hence `nontransaction`.
  pqxx::nontransaction(admin).exec("CREATE DATABASE " + name);
  return base + name;
}

void PostgresCluster::Run(const std::string& program, const std::vector<std::string>& arguments) const {
  std::vector<std::string> command;
  if (geteuid() == 0) command = {"/usr/sbin/runuser", "-u", kUnprivileged, "--"};
  command.push_back(programs + "/" + program);
  command.insert(command.end(), arguments.begin(), arguments.end());
  // These pointers refer into the strings of `command`, which must stay unchanged until execv.
  std::vector<char*> argv;
  for (std::string& part : command) argv.push_back(part.data());
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    // The programs talk to the terminal; the test log only needs to know whether they worked.
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, STDOUT_FILENO);
    execv(argv[0], argv.data());
    // Reached only when execv fails; `_exit` keeps the child from running the test process's exit
    // handlers, and 127 makes the parent throw.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(program + " failed");
}

}  // namespace ServerTest
