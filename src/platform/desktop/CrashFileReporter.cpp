#include "platform/desktop/CrashFileReporter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstring>
#include <ctime>

namespace Platform {

namespace {

constexpr std::array<int, 5> kFatalSignals{SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

// What the handler may touch: no allocation and no locks once a signal has arrived.
struct Installed {
  char folder[4096] = {};
  std::array<struct sigaction, kFatalSignals.size()> previous{};
  bool active = false;
};
Installed installed;

void WriteText(int fd, const char* text) {
  size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t written = ::write(fd, text, left);
    if (written <= 0) return;
    text += written;
    left -= static_cast<size_t>(written);
  }
}

// Writes the decimal digits of a non-negative number and a terminating zero to `out` (24 bytes),
// without the C library's formatting.
void FormatNumber(long long value, char* out) {
  char digits[24];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0 && n < 23);
  for (int i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
  out[n] = 0;
}

void WriteNumber(int fd, long long value) {
  char text[24];
  FormatNumber(value, text);
  WriteText(fd, text);
}

const char* SignalName(int signal) {
  switch (signal) {
    case SIGSEGV:
      return "SIGSEGV";
    case SIGABRT:
      return "SIGABRT";
    case SIGBUS:
      return "SIGBUS";
    case SIGFPE:
      return "SIGFPE";
    case SIGILL:
      return "SIGILL";
    default:
      return "signal";
  }
}

void OnFatalSignal(int signal) {
  const long long now = static_cast<long long>(std::time(nullptr));
  char file[sizeof(installed.folder) + 64];
  char stamp[24];
  FormatNumber(now, stamp);
  std::strcpy(file, installed.folder);
  std::strcat(file, "crash-");
  std::strcat(file, stamp);
  std::strcat(file, ".txt");
  const int fd = ::open(file, O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) {
    WriteText(fd, "signal ");
    WriteNumber(fd, signal);
    WriteText(fd, " (");
    WriteText(fd, SignalName(signal));
    WriteText(fd, ")\nbuild " ZENTAVO_VERSION "\ntime ");
    WriteNumber(fd, now);
    WriteText(fd, "\nbacktrace:\n");
    void* frames[64];
    backtrace_symbols_fd(frames, backtrace(frames, 64), fd);
    ::close(fd);
  }
  // The handler was installed to reset itself, so raising again ends the process with the signal.
  std::raise(signal);
}

}  // namespace

CrashFileReporter::CrashFileReporter(std::filesystem::path folder) : folder_(std::move(folder)) {
  std::string text = folder_.string();
  if (!text.empty() && text.back() != '/') text += '/';
  if (installed.active || text.size() >= sizeof(installed.folder)) return;
  std::strcpy(installed.folder, text.c_str());
  // The first backtrace loads what it needs; done here, the handler does not have to allocate.
  void* warmUp[1];
  backtrace(warmUp, 1);
  struct sigaction action {};
  action.sa_handler = OnFatalSignal;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < kFatalSignals.size(); ++i)
    sigaction(kFatalSignals[i], &action, &installed.previous[i]);
  installed.active = true;
  owns_ = true;
}

CrashFileReporter::~CrashFileReporter() {
  if (!owns_) return;
  for (size_t i = 0; i < kFatalSignals.size(); ++i)
    sigaction(kFatalSignals[i], &installed.previous[i], nullptr);
  installed.active = false;
}

void CrashFileReporter::CheckDependencies(std::function<void(bool available, std::string status)> done) {
  done(true, "Available");
}

std::string CrashFileReporter::DefaultAppDescription() const {
  return "Crash reports are written to " + folder_.string();
}

}  // namespace Platform
