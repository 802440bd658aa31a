/*
 * Runs the server program as a child process and captures one of its output streams through a
 * pipe. ServerProcess keeps a server running while a collector thread gathers its standard error;
 * the constructor polls that log to learn the port, and a mutex guards the text. RunServerProgram
 * instead reads standard output until the program ends.
 */
#include "ServerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <stdexcept>

#include "ServerClient.h"

namespace ServerTest {
namespace {

// A program ended by a signal gives 128 plus the signal number, so SIGKILL (9) gives 137. A failed
// wait gives -1.
int ExitStatus(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// Starts the program with the test key; `stream` (1 or 2) of the child goes to the returned pipe.
pid_t Spawn(const std::vector<std::string>& arguments, int stream, int& readEnd) {
  // Everything the child needs is built before the fork: the child of a threaded process may only
  // call async-signal-safe functions.
  std::vector<char*> argv{const_cast<char*>(ZENTAVO_SERVER_EXE)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::string keyVariable = std::string("ZENTAVO_SERVER_KEY=") + kKey;
  std::vector<char*> env;
  for (char** variable = environ; *variable; ++variable) env.push_back(*variable);
  env.push_back(keyVariable.data());
  env.push_back(nullptr);

  int fds[2];
  // Close-on-exec keeps other child programs from inheriting the pipe, which would hold it open.
  // The copy made by dup2 lacks the flag and so survives the exec.
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    dup2(fds[1], stream);
    close(fds[0]);
    close(fds[1]);
    execve(ZENTAVO_SERVER_EXE, argv.data(), env.data());
    _exit(127);
  }
  // While the parent held this end open, its reads would never reach the end of the stream.
  close(fds[1]);
  readEnd = fds[0];
  return pid;
}

}  // namespace

ServerProcess::ServerProcess(const std::vector<std::string>& arguments) {
  std::vector<std::string> all{"--listen", "127.0.0.1:0"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  pid = Spawn(all, STDERR_FILENO, errorPipe);
  collector = std::thread([this] { Collect(); });

  const std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    std::smatch match;
    // The copy needs a name because match points into it, while the collector may keep appending
    // to the log.
    const std::string text = Log();
    if (std::regex_search(text, match, listening)) {
      port = std::stoi(match[1]);
      return;
    }
    if (waitpid(pid, nullptr, WNOHANG) == pid) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  throw std::runtime_error("zentavo-server did not start: " + Log());
}

ServerProcess::~ServerProcess() {
  // Stop sets pid to -1, so a server that was already stopped is not signalled or joined again.
  if (pid > 0) Stop(SIGKILL);
}

void ServerProcess::Collect() {
  char buffer[4096];
  ssize_t n;
  // The read blocks outside the lock, so Log never waits for output. It returns 0 once the child's
  // end is closed, which ends the thread.
  while ((n = read(errorPipe, buffer, sizeof buffer)) > 0) {
    std::lock_guard lock(mutex);
    log.append(buffer, static_cast<std::size_t>(n));
  }
  close(errorPipe);
}

int ServerProcess::Stop(int signal) {
  kill(pid, signal);
  const int status = ExitStatus(pid);
  pid = -1;
  // After the join the log is complete, so callers can search it for the server's last lines.
  collector.join();
  return status;
}

std::string ServerProcess::Log() {
  std::lock_guard lock(mutex);
  return log;
}

ProgramRun RunServerProgram(const std::vector<std::string>& arguments) {
  int output = -1;
  const pid_t pid = Spawn(arguments, STDOUT_FILENO, output);
  ProgramRun run;
  char buffer[4096];
  ssize_t n;
  // Reading to the end comes before the wait, since a child blocked on a full pipe would never
  // exit.
  while ((n = read(output, buffer, sizeof buffer)) > 0)
    run.output.append(buffer, static_cast<std::size_t>(n));
  close(output);
  run.status = ExitStatus(pid);
  return run;
}

}  // namespace ServerTest
