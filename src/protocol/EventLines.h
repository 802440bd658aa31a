#pragma once

#include <cstddef>
#include <string_view>

namespace Kestrune::Zentavo::Protocol {

// What one request of "events" may carry: the server's defaults, which the game's batches keep to. More
// lines are refused with 413, a longer line or one that is not text with 400, a longer body by the HTTP
// layer before it is read.
inline constexpr int kEventLinesPerRequest = 2000;
inline constexpr int kEventLineBytes = 2048;
inline constexpr std::size_t kMaxBodyBytes = 256 * 1024;

// Whether `line` is text the server stores as an event: UTF-8 with no control character but the tab.
bool IsEventLineText(std::string_view line);

}  // namespace Kestrune::Zentavo::Protocol
