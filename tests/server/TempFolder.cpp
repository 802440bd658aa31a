/*
 * Makes a uniquely named folder under the system's temporary directory and deletes it on
 * destruction.
 */
#include "TempFolder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace ServerTest {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zentavo-server-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path = pattern;
}

TempFolder::~TempFolder() {
  // With an error_code a failed removal is dropped instead of thrown out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

}  // namespace ServerTest
