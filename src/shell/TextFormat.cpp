/*
 * Builds the text in one pass over the format, copying characters and replacing placeholders.
 * Inserted arguments are not scanned again, so braces inside them stay. With "3" and "10",
 * "{0}/{1}" gives "3/10", and "{{0}}" gives "{0}".
 */
#include "shell/TextFormat.h"

#include <vector>

#include "platform/WholeInteger.h"

namespace Kestrune::Zentavo {

std::string FormatText(std::string_view format, std::initializer_list<std::string_view> arguments) {
  const std::vector<std::string_view> args(arguments);
  std::string text;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      text += c;
      ++i;
      continue;
    }
    if (c == '{') {
      const size_t close = format.find('}', i);
      const std::string_view inside =
          close == std::string_view::npos ? std::string_view{} : format.substr(i + 1, close - i - 1);
      const std::optional<int> index =
          inside.size() <= 2 ? Platform::WholeInteger::ParseInt(inside, 0, 99) : std::nullopt;
      if (index && static_cast<size_t>(*index) < args.size()) {
        text += args[static_cast<size_t>(*index)];
        // The loop's own increment then steps past the closing brace.
        i = close;
        continue;
      }
    }
    text += c;
  }
  return text;
}

std::string FormatText(std::string_view format, int argument) {
  const std::string number = std::to_string(argument);
  // The view refers to `number`, which lives until the call has returned its text.
  return FormatText(format, {number});
}

}  // namespace Kestrune::Zentavo
