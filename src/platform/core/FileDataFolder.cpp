/*
 * Reads, creates and replaces whole files in the data folder. A write passes through
 * AtomicFileWrite: Stage puts the content into a temporary file and flushes it, then Commit
 * renames that over the target. A non-empty staged_ means that a temporary file is still to be
 * renamed, or removed by the destructor. Leftovers of a run that ended between the two steps are
 * cleared when the folder is next opened.
 */
#include "platform/core/FileDataFolder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace Platform {

namespace fs = std::filesystem;

namespace {

// To be called right after the failing call, before another one changes errno.
std::string SystemError(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view content) {
  size_t written = 0;
  while (written < content.size()) {
    // One call may take fewer bytes than offered: if 4096 of 10000 are taken, the next round
    // offers the remaining 5904.
    const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    if (n < 0) {
      // A signal came before any byte was written, which is no failure.
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

AtomicFileWrite::AtomicFileWrite(fs::path target) : target_(std::move(target)) {}

AtomicFileWrite::~AtomicFileWrite() {
  if (!staged_.empty()) {
    std::error_code error;
    fs::remove(staged_, error);
  }
}

bool AtomicFileWrite::Stage(std::string_view content) {
  // Beside the target, because rename cannot cross file systems. mkstemp replaces the six X in
  // place, so it needs a writable string.
  std::string pattern = target_.string() + std::string(TemporaryMarker) + "XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    error_ = SystemError("cannot create a temporary file");
    return false;
  }
  // Noted before the writing, so that the destructor also removes a half-written file.
  staged_ = pattern;
  // Without the flush before the rename, a power loss could leave the target's name on incomplete
  // content.
  const bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
  if (!ok) error_ = SystemError("cannot write the temporary file");
  ::close(fd);
  return ok;
}

bool AtomicFileWrite::Commit() {
  if (staged_.empty()) return false;
  if (::rename(staged_.c_str(), target_.c_str()) != 0) {
    error_ = SystemError("cannot replace the file");
    return false;
  }
  // The temporary name is gone now; the destructor has nothing to remove, and a second Commit
  // returns false.
  staged_.clear();
  // The rename is an entry in the folder, which needs a flush of its own to last. A bare file name
  // has no parent path, hence ".".
  const fs::path folder = target_.has_parent_path() ? target_.parent_path() : fs::path(".");
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

FileDataFolder::FileDataFolder(fs::path folder) : folder_(std::move(folder)) {
  std::error_code error;
  fs::create_directories(folder_, error);
  if (error) Log::Write("Data folder " + folder_.string() + " cannot be created: " + error.message());
  for (const auto& entry : fs::directory_iterator(folder_, error)) {
    // The marker stands in the middle of the name, between the target's name and six random
    // characters.
    if (entry.path().filename().string().find(AtomicFileWrite::TemporaryMarker) != std::string::npos) {
      fs::remove(entry.path(), error);
    }
  }
}

std::string FileDataFolder::Path() const {
  // Joining an empty part ends the path with a separator, so that a file name can be appended
  // directly.
  return (folder_ / "").string();
}

bool FileDataFolder::Exists(std::string_view path) const {
  std::error_code error;
  return fs::is_regular_file(fs::path(path), error);
}

bool FileDataFolder::CreateEmpty(std::string_view path) {
  std::ofstream out{fs::path(path), std::ios::binary | std::ios::trunc};
  if (out) return true;
  Log::Write("File " + std::string(path) + " cannot be created: " + std::strerror(errno));
  return false;
}

std::optional<std::string> FileDataFolder::Read(std::string_view path) const {
  std::ifstream in{fs::path(path), std::ios::binary};
  if (!in) {
    Log::Write("File " + std::string(path) + " cannot be read: " + std::strerror(errno));
    return std::nullopt;
  }
  std::ostringstream content;
  // An empty file gives an empty string; only a file that cannot be opened gives no value.
  content << in.rdbuf();
  return content.str();
}

bool FileDataFolder::Write(std::string_view path, std::string_view content) {
  AtomicFileWrite write{fs::path(path)};
  if (write.Stage(content) && write.Commit()) return true;
  Log::Write("File " + std::string(path) + " was not saved: " + write.Error());
  return false;
}

}  // namespace Platform
