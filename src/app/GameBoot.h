#pragma once

namespace Kestrune::Zentavo {

// Prepares a run of the game: the behaviours that template files name, and the game scene.
void RegisterGame();

// Starts the app from its first scene: the start-up, the loading scene and the main scene, whose
// start sequence ends on level `level` (0: where the app itself would go).
void StartApp(int level);

}  // namespace Kestrune::Zentavo
