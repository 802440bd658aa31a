#include "RunStorageOtherSource.h"

#include <cstdint>

#include "platform/RunStorage.h"

namespace {

// The same name as the test's own class, and another layout.
struct Registry {
  int64_t count = 0;
  std::string name = "the other source";
};

}  // namespace

namespace Platform::RunStorageOtherSource {

std::string RegistryName() {
  return RunStorage::Get<Registry>().name;
}

}  // namespace Platform::RunStorageOtherSource
