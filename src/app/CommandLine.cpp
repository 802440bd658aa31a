/*
 * Turns the program's arguments into a CommandLine, or into one message about the first thing
 * wrong with them. Parse walks the arguments once, splits each into a name and an optional
 * attached value, and checks numbers, folders and package names as it stores them. `error` steers
 * the walk: the loop goes on only while it is empty, so an empty answer from a folder helper means
 * "carry on". Parsing also touches the disk, since --data-dir makes its folder.
 */
#include "app/CommandLine.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "data/ConfigText.h"
#include "platform/CommandArguments.h"
#include "platform/PrintableText.h"
#include "platform/UiPackage.h"
#include "platform/WholeInteger.h"

namespace Kestrune::Zentavo {

namespace {

// Enough for any run worth waiting for: half an hour at 60 frames a second.
constexpr int kMaxFrames = 60 * 60 * 30;

// Reads `text` into `value` when it is a whole integer within [low, high].
bool ReadInt(const std::string& text, int& value, int low, int high) {
  // `value` keeps what it held when the text is refused, so a field's default survives a bad
  // argument.
  const std::optional<int> number = Platform::WholeInteger::ParseInt(text, low, high);
  if (number) value = *number;
  return number.has_value();
}

// The options that take a value; each is read below.
bool IsValuedOption(std::string_view arg) {
  // An option needs both an entry here and a branch in Parse: without the entry it is reported as
  // unknown, and without the branch its separate value is left over and read as the next option.
  // The array's size has to grow with the list.
  static constexpr std::array<std::string_view, 13> kValued = {
      "--level",    "--moves",  "--frames", "--size",       "--screenshot", "--preview", "--out",
      "--data-dir", "--assets", "--server", "--server-key", "--script",     "--renderer"};
  return std::find(kValued.begin(), kValued.end(), arg) != kValued.end();
}

// Empty when `folder` is a folder that can be listed and read; otherwise why not.
std::string ReadableFolder(const char* option, const std::filesystem::path& folder) {
  const std::string quoted = Platform::PrintableText::Quote(folder.string());
  std::error_code error;
  if (!std::filesystem::exists(folder, error)) return std::string(option) + ": " + quoted + " does not exist";
  if (!std::filesystem::is_directory(folder, error))
    return std::string(option) + ": " + quoted + " is not a folder";
  // Listing a folder takes read permission and reaching the files in it takes execute permission,
  // so both are asked for at once.
  if (access(folder.c_str(), R_OK | X_OK) != 0)
    return std::string(option) + ": " + quoted + " cannot be read: " + std::strerror(errno);
  return {};
}

// Empty when the saved data can live in `folder`, made if it is not there yet; otherwise why not.
std::string UsableDataFolder(const std::filesystem::path& folder) {
  // An empty path would look like no --data-dir at all to code that tests `dataDir.empty()`, as
  // main does.
  if (folder.empty()) return "--data-dir needs a folder";
  std::error_code error;
  const std::string quoted = Platform::PrintableText::Quote(folder.string());
  // Tested before the folder is made, so that a plain file in the way gets its own message rather
  // than the system's.
  if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error))
    return "--data-dir: " + quoted + " is not a folder";
  // Makes missing parents too, and succeeds when the folder is already there. The call resets
  // `error`, so nothing from the test above carries over.
  std::filesystem::create_directories(folder, error);
  if (error) return "--data-dir: " + quoted + " cannot be made: " + error.message();
  if (const std::string unreadable = ReadableFolder("--data-dir", folder); !unreadable.empty())
    return unreadable;
  // ReadableFolder asks only for reading and entering; saving needs write permission as well.
  if (access(folder.c_str(), W_OK) != 0)
    return "--data-dir: " + quoted + " cannot be written: " + std::strerror(errno);
  return {};
}

}  // namespace

const char* CommandLine::HelpText() {
  // The default of 120 frames is repeated from main, which applies it when `frames` is 0; the two
  // change together.
  return "Usage: zentavo [options]\n"
         "  --level N                open level N after the start-up (default: the newest unlocked level)\n"
         "  --moves \"r,c>r,c;...\"    play these moves by dragging once the level is open (anchor cells)\n"
         "  --size WxH               window size in pixels (default: 9:16, fitted to the display)\n"
         "  --screenshot FILE        run without a window, then save what the screen shows as a PNG\n"
         "  --frames N               with --screenshot or --headless: frames to run (default 120)\n"
         "  --preview PKG/COMPONENT  render one UI component alone; needs --out FILE\n"
         "  --out FILE               where --preview writes its PNG\n"
         "  --data-dir DIR           the folder of saved data (default: $XDG_DATA_HOME/zentavo)\n"
         "  --assets DIR             an extra asset folder, searched before the shipped one\n"
         "  --headless               run without any window and print the log (with --frames)\n"
         "  --server URL             talk to the game server at URL, such as http://127.0.0.1:8282/api/\n"
         "  --server-key KEY         sign the requests to that server with KEY (never printed)\n"
         "  --script FILE            run the test script FILE without a window, one step a line:\n"
         "                           tap NAME, drag R,C>R,C, wait N, waitfor NAME [N], expect NAME TEXT,\n"
         "                           clock SECONDS, screenshot FILE; prints each step and exits with 1\n"
         "                           at the first that fails\n"
         "  --log-pointer            write every pointer event to the log, in design pixels\n"
         "  --renderer NAME          draw the window with this SDL render driver (opengl, software, ...)\n"
         "  --help                   show this text and exit\n"
         "  --version                show the version and exit\n"
         "Options that take a value take it as --option VALUE or --option=VALUE.\n";
}

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
  CommandLine line;
  for (size_t i = 0; i < arguments.size() && line.error.empty(); ++i) {
    const Platform::CommandArgument split = Platform::CommandArgument::Split(arguments[i]);
    const std::string& arg = split.name;
    const std::optional<std::string>& attached = split.attached;
    // The next argument counts as a value whatever it looks like: `--moves --headless` stores
    // "--headless" as the moves.
    const bool hasValue = attached.has_value() || i + 1 < arguments.size();
    // Call it once per option, and only when `hasValue` holds: for a separate value it steps `i`
    // onto that argument, so a second call would take the one after. With `--level 5` at index 0,
    // `i` becomes 1 and the loop goes on at 2; with `--level=5`, `i` stays 0.
    auto value = [&]() -> const std::string& { return attached ? *attached : arguments[++i]; };
    const bool flag =
        arg == "--help" || arg == "-h" || arg == "--version" || arg == "--headless" || arg == "--log-pointer";
    // Checked ahead of the flags themselves, so `--headless=1` is refused instead of its value
    // being dropped.
    if (flag && attached) {
      line.error = Platform::PrintableText::Quote(arg) + " takes no value";
    } else if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "--version") {
      line.version = true;
    } else if (arg == "--headless") {
      line.headless = true;
    } else if (arg == "--log-pointer") {
      line.logPointer = true;
    } else if (!IsValuedOption(arg)) {
      // Ruled out before the missing-value test, so a mistyped last argument is called unknown
      // rather than short of a value.
      line.error = "unknown option " + Platform::PrintableText::Quote(arg);
    } else if (!hasValue) {
      line.error = Platform::PrintableText::Quote(arg) + " needs a value";
    } else if (arg == "--level") {
      if (!ReadInt(value(), line.level, 1, ConfigText::AllLevelNum())) {
        line.error = "--level takes a level number from 1 to " + std::to_string(ConfigText::AllLevelNum());
      }
    } else if (arg == "--moves") {
      line.moves = value();
    } else if (arg == "--frames") {
      // 0 is refused because in `frames` it stands for "not given".
      if (!ReadInt(value(), line.frames, 1, kMaxFrames)) {
        line.error = "--frames takes a number of frames from 1 to " + std::to_string(kMaxFrames);
      }
    } else if (arg == "--size") {
      const std::string& text = value();
      const size_t x = text.find('x');
      int w = 0, h = 0;
      // The npos test has to come first, as `x + 1` would wrap to 0. For "540x960" `x` is 3, which
      // gives "540" and "960"; each side must lie within 64 to 8192.
      if (x == std::string::npos || !ReadInt(text.substr(0, x), w, 64, 8192) ||
          !ReadInt(text.substr(x + 1), h, 64, 8192)) {
        line.error = "--size takes WIDTHxHEIGHT in pixels, such as 540x960";
      } else {
        line.size = Platform::Vec2{static_cast<float>(w), static_cast<float>(h)};
      }
    } else if (arg == "--screenshot") {
      line.screenshot = value();
      // An empty name would read as no screenshot asked for, and main would go on to an ordinary
      // run.
      if (line.screenshot.empty()) line.error = "--screenshot needs a file name";
    } else if (arg == "--script") {
      line.script = value();
    } else if (arg == "--preview") {
      line.preview = value();
      // The names stay inside the package folders: no path of their own.
      const size_t slash = line.preview.find('/');
      // The split is at the first slash, so "a/b/c" leaves "b/c" as the component, which is no
      // plain name.
      if (slash == std::string::npos || !Platform::UiPackage::IsPlainName(line.preview.substr(0, slash)) ||
          !Platform::UiPackage::IsPlainName(line.preview.substr(slash + 1))) {
        line.error = "--preview takes PACKAGE/COMPONENT, two names of letters, digits, '_' and '-'";
      }
    } else if (arg == "--out") {
      line.out = value();
      if (line.out.empty()) line.error = "--out needs a file name";
    } else if (arg == "--data-dir") {
      line.dataDir = value();
      // The loop gets here only with `error` empty, so assigning the helper's answer loses no
      // earlier message.
      line.error = UsableDataFolder(line.dataDir);
    } else if (arg == "--server") {
      line.server = value();
      if (!line.server.starts_with("http://") && !line.server.starts_with("https://")) {
        line.error = "--server takes an http:// or https:// address";
      } else if (!line.server.ends_with("/")) {
        // An address ending in "api" is stored ending in "api/", so both spellings give the same
        // base address.
        line.server += '/';
      }
    } else if (arg == "--server-key") {
      line.serverKey = value();
    } else if (arg == "--renderer") {
      line.renderer = value();
    } else if (arg == "--assets") {
      // Each --assets adds a folder, in the order given, while the other valued options keep the
      // last value when repeated.
      line.assets.emplace_back(value());
      line.error = ReadableFolder("--assets", line.assets.back());
    }
  }
  // Waits until the loop is over because --out may stand on either side of --preview; an earlier
  // error is kept.
  if (line.error.empty() && !line.preview.empty() && line.out.empty())
    line.error = "--preview needs --out FILE";
  return line;
}

}  // namespace Kestrune::Zentavo
