#pragma once

namespace Kestrune::Zentavo {

// Runs a small scene for `frames` frames on the headless backend and prints what happened.
int RunHeadlessDemo(int frames);

}  // namespace Kestrune::Zentavo
