/*
 * Writes levels as JSON text and puts such text on disk. Save goes through folder, staged write,
 * commit and permissions in that order and returns the message of the first step that fails.
 */
#include "levels/CatalogueFile.h"

#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "board/BoardString.h"
#include "platform/core/FileDataFolder.h"

std::string CatalogueFile::Text(const std::vector<CataloguePlan::Level>& levels) {
  std::string text = "[\n";
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const CataloguePlan::Level& level = levels[i];
    // The ordered type keeps the members as they are set here; plain json would sort them by name.
    nlohmann::ordered_json record;
    record["puzzle"] = level.puzzle;
    record["board"] = BoardString::Write(level.code);
    record["minmove"] = level.moves;
    record["pack"] = level.pack;
    text += record.dump();
    text += i + 1 < levels.size() ? ",\n" : "\n";
  }
  text += "]\n";
  return text;
}

std::string CatalogueFile::Save(const std::string& path, const std::string& text) {
  const std::filesystem::path target(path);
  std::error_code failed;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), failed);
  if (failed) return "cannot create the folder " + target.parent_path().string() + ": " + failed.message();
  Platform::AtomicFileWrite write(target);
  if (!write.Stage(text) || !write.Commit()) return write.Error();
  // The temporary file is private; the catalogue ships with the game and is read by everyone.
  using std::filesystem::perms;
  // Replaces the permission bits with 0644. It runs after the commit, so a failure here is
  // reported with the new text already in place.
  std::filesystem::permissions(
      target, perms::owner_read | perms::owner_write | perms::group_read | perms::others_read, failed);
  if (failed) return "cannot make the file readable: " + failed.message();
  return {};
}
