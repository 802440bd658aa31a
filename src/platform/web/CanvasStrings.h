#pragma once

#include <string>
#include <unordered_map>

namespace Platform {

// The numbers by which drawing commands name texts and picture files: each string crosses to the
// page once, and the page keeps it under its number.
class CanvasStrings {
 public:
  // The string's number, sent to the page the first time.
  int Id(const std::string& text);
  // Starts a frame's commands; a table grown large (texts that changed every second) starts over.
  void BeginFrame();

 private:
  std::unordered_map<std::string, int> ids_;
};

}  // namespace Platform
