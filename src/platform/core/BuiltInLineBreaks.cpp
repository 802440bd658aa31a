#include "platform/LineBreaks.h"

namespace Platform {

// The browser build has no libunibreak: the built-in rule breaks its lines.
std::vector<std::string> LineBreakPieces(const std::string& text) {
  return BuiltInLineBreakPieces(text);
}

}  // namespace Platform
