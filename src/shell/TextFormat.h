#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Kestrune::Zentavo {

// Fills a composite format text: "{0}", "{1}", … take the arguments, "{{" and "}}" stand for braces.
// A placeholder without an argument stays as it is.
std::string FormatText(std::string_view format, std::initializer_list<std::string_view> arguments);
std::string FormatText(std::string_view format, int argument);

}  // namespace Kestrune::Zentavo
