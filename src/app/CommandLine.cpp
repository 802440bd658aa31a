#include "app/CommandLine.h"

#include <charconv>

#include "data/ConfigText.h"

namespace Kestrune::Zentavo {

namespace {

bool ReadInt(const std::string& text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

const char* CommandLine::HelpText() {
  return "Usage: zentavo [options]\n"
         "  --level N                open level N at once (default: the newest unlocked level)\n"
         "  --moves \"r,c>r,c;...\"    play these moves by dragging once the level is open (anchor cells)\n"
         "  --size WxH               window size in pixels (default: 9:16, fitted to the display)\n"
         "  --screenshot FILE        run without a window, then save what the screen shows as a PNG\n"
         "  --frames N               with --screenshot or --headless: frames to run (default 120)\n"
         "  --preview PKG/COMPONENT  render one UI component alone; needs --out FILE\n"
         "  --out FILE               where --preview writes its PNG\n"
         "  --data-dir DIR           the folder of saved data (default: $XDG_DATA_HOME/zentavo)\n"
         "  --assets DIR             an extra asset folder, searched before the shipped one\n"
         "  --headless               run without any window and print the log (with --frames)\n"
         "  --log-pointer            write every pointer event to the log, in design pixels\n"
         "  --renderer NAME          draw the window with this SDL render driver (opengl, software, ...)\n"
         "  --help                   show this text\n";
}

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
  CommandLine line;
  for (size_t i = 0; i < arguments.size() && line.error.empty(); ++i) {
    const std::string& arg = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    auto value = [&]() -> const std::string& { return arguments[++i]; };
    if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "--headless") {
      line.headless = true;
    } else if (arg == "--log-pointer") {
      line.logPointer = true;
    } else if (!hasValue && arg.starts_with("--")) {
      line.error = arg + " needs a value";
    } else if (arg == "--level") {
      if (!ReadInt(value(), line.level) || line.level < 1 || line.level > ConfigText::AllLevelNum()) {
        line.error = "--level takes a level number from 1 to " + std::to_string(ConfigText::AllLevelNum());
      }
    } else if (arg == "--moves") {
      line.moves = value();
    } else if (arg == "--frames") {
      if (!ReadInt(value(), line.frames) || line.frames < 1) line.error = "--frames takes a positive number";
    } else if (arg == "--size") {
      const std::string& text = value();
      const size_t x = text.find('x');
      int w = 0, h = 0;
      if (x == std::string::npos || !ReadInt(text.substr(0, x), w) || !ReadInt(text.substr(x + 1), h) || w < 64 ||
          h < 64 || w > 8192 || h > 8192) {
        line.error = "--size takes WIDTHxHEIGHT in pixels, such as 540x960";
      } else {
        line.size = Platform::Vec2{static_cast<float>(w), static_cast<float>(h)};
      }
    } else if (arg == "--screenshot") {
      line.screenshot = value();
    } else if (arg == "--preview") {
      line.preview = value();
      if (line.preview.find('/') == std::string::npos) line.error = "--preview takes PACKAGE/COMPONENT";
    } else if (arg == "--out") {
      line.out = value();
    } else if (arg == "--data-dir") {
      line.dataDir = value();
    } else if (arg == "--renderer") {
      line.renderer = value();
    } else if (arg == "--assets") {
      line.assets.emplace_back(value());
    } else {
      line.error = "unknown option " + arg;
    }
  }
  if (line.error.empty() && !line.preview.empty() && line.out.empty()) line.error = "--preview needs --out FILE";
  return line;
}

}  // namespace Kestrune::Zentavo
