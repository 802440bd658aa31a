#pragma once

#include <sys/types.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ServerTest {

// The real zentavo-server program, started on 127.0.0.1 and a free port, its log collected.
class ServerProcess {
 public:
  // Starts the program with `arguments` after "--listen 127.0.0.1:0" and ZENTAVO_SERVER_KEY set to the
  // test key, and waits until it listens.
  explicit ServerProcess(const std::vector<std::string>& arguments);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int Port() const { return port; }
  // Sends `signal` and gives the exit status (the signal number + 128 when it killed the program).
  int Stop(int signal);
  // Everything the program wrote to its standard error so far.
  std::string Log();

 private:
  void Collect();

  pid_t pid = -1;
  int port = -1;
  int errorPipe = -1;
  std::mutex mutex;
  std::string log;
  std::thread collector;
};

// Runs the program to its end with `arguments` and gives its exit status and standard output.
struct ProgramRun {
  int status = -1;
  std::string output;
};
ProgramRun RunServerProgram(const std::vector<std::string>& arguments);

}  // namespace ServerTest
