#pragma once

#include <string>
#include <vector>

#include "levels/CataloguePlan.h"

// The catalogue as the game reads it: a JSON array of level records {"puzzle", "board",
// "minmove", "pack"}, one record per line so that a change of a few levels shows as a few lines.
class CatalogueFile {
 public:
  static std::string Text(const std::vector<CataloguePlan::Level>& levels);
  // Writes the text whole, replacing the file in one step. Empty on success, else what failed.
  static std::string Save(const std::string& path, const std::string& text);
};
