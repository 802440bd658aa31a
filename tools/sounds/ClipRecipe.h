#pragma once

#include <span>
#include <string>

#include "Clip.h"

// One clip of the game: its index, the word that follows the index in its file name, and its recipe.
struct ClipRecipe {
  int index;
  const char* word;
  Clip (*make)();

  // Every clip the game loads from its "Music" folder, in index order.
  static std::span<const ClipRecipe> All();
  // The clip's file name: the index, an underscore, the word and ".wav".
  std::string FileName() const;
};
