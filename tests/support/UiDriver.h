#pragma once

#include "platform/headless/UiDriver.h"

namespace TestSupport {

// The tests touch the UI through the headless backend's driver.
using UiDriver = Platform::UiDriver;

}  // namespace TestSupport
