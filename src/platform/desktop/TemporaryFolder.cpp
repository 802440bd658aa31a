/*
 * Has mkdtemp fill in the X characters of a name pattern in place, which creates an owner-only
 * folder.
 */
#include "platform/desktop/TemporaryFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace Platform {

namespace fs = std::filesystem;

TemporaryFolder::TemporaryFolder() {
  std::string pattern = (fs::temp_directory_path() / "zentavo-run-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary data folder");
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  // With an error_code, a failed removal does not throw out of the destructor.
  std::error_code error;
  fs::remove_all(path_, error);
}

}  // namespace Platform
