#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace Kestrune::Zentavo {

// The options of the `zentavo` program.
struct CommandLine {
  bool help = false;
  bool version = false;
  bool headless = false;
  int frames = 0;
  std::optional<Platform::Vec2> size;
  std::filesystem::path screenshot;
  std::string preview;
  std::filesystem::path out;
  std::filesystem::path dataDir;
  std::vector<std::filesystem::path> assets;
  bool logPointer = false;
  // The window's SDL render driver by name; empty: chosen by the app.
  std::string renderer;
  // The level to open at once; 0 opens the newest unlocked level.
  int level = 0;
  // A script of steps to run on the headless backend (AppScript).
  std::filesystem::path script;
  // Moves to play by dragging as the level starts, as "row,col>row,col" separated by ';'.
  std::string moves;
  // The game server of this run (its base address) and the key that signs for it; empty: the deployment's.
  std::string server;
  std::string serverKey;
  // Empty when the arguments are fine; otherwise what is wrong with them.
  std::string error;

  static CommandLine Parse(const std::vector<std::string>& arguments);
  static const char* HelpText();
};

}  // namespace Kestrune::Zentavo
