// zentavo-sounds OUTDIR: synthesises every sound clip of the game into OUTDIR as WAV files.

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "ClipRecipe.h"
#include "WavWriter.h"

namespace fs = std::filesystem;

namespace {

// Clip files of an earlier build whose names are no longer made would give the game two clips for one
// index; remove them.
void RemoveStaleClips(const fs::path& folder, const std::set<std::string>& current) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    const bool isClip = entry.is_regular_file() && name.ends_with(".wav") &&
                        std::isdigit(static_cast<unsigned char>(name.front()));
    if (isClip && !current.contains(name)) fs::remove(entry.path(), error);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zentavo-sounds OUTDIR\n");
    return 2;
  }
  const fs::path folder = argv[1];
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "zentavo-sounds: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
    return 1;
  }
  std::set<std::string> names;
  for (const ClipRecipe& recipe : ClipRecipe::All()) {
    const std::string name = recipe.FileName();
    if (!WavWriter::Write(folder / name, recipe.make())) {
      std::fprintf(stderr, "zentavo-sounds: cannot write %s\n", (folder / name).c_str());
      return 1;
    }
    names.insert(name);
  }
  RemoveStaleClips(folder, names);
  return 0;
}
