#include <cstdlib>
#include <iostream>
#include <string>

#include "app/HeadlessDemo.h"

namespace {

void PrintHelp() {
  std::cout << "Usage: zentavo [options]\n"
               "  --headless          run without a window and print what happens\n"
               "  --frames N          with --headless: the number of frames to run (default 180)\n"
               "  --help              show this text\n";
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 180;
  bool headless = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      PrintHelp();
      return 0;
    } else if (arg == "--headless") {
      headless = true;
    } else if (arg == "--frames" && i + 1 < argc) {
      frames = std::atoi(argv[++i]);
    } else {
      std::cerr << "zentavo: unknown option " << arg << "\n";
      PrintHelp();
      return 2;
    }
  }
  if (!headless) std::cout << "The desktop window is not built yet; running headless.\n";
  return Kestrune::Zentavo::RunHeadlessDemo(frames);
}
