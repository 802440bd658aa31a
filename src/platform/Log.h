#pragma once

#include <string>
#include <string_view>

namespace Platform {

// Where log lines go; a backend installs one.
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(std::string_view line) = 0;
};

// The engine's log: plain lines that carry no behaviour and can be switched off.
class Log {
 public:
  static void Write(std::string_view line);
  static void SetEnabled(bool enabled);
  static bool IsEnabled();
};

}  // namespace Platform
