#pragma once

#include <string>

namespace Platform::RunStorageOtherSource {

// The name kept by a run's object of the other source's own `Registry`.
std::string RegistryName();

}  // namespace Platform::RunStorageOtherSource
