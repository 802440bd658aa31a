#include "shell/TextFormat.h"

#include <vector>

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
      const std::string_view inside = close == std::string_view::npos ? std::string_view{} : format.substr(i + 1, close - i - 1);
      if (!inside.empty() && inside.size() <= 2 && inside.find_first_not_of("0123456789") == std::string_view::npos) {
        const size_t index = static_cast<size_t>(std::stoi(std::string(inside)));
        if (index < args.size()) {
          text += args[index];
          i = close;
          continue;
        }
      }
    }
    text += c;
  }
  return text;
}

std::string FormatText(std::string_view format, int argument) {
  const std::string number = std::to_string(argument);
  return FormatText(format, {number});
}

}  // namespace Kestrune::Zentavo
