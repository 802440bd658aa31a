#pragma once

namespace Kestrune::Zentavo {

// Prepares a run of the game: the behaviours that template files name, and the scenes.
void RegisterGame();

// Starts level `level` at once (0: the newest unlocked level), as a developer's shortcut past the
// start-up screens: the sound and data services start, the player is loaded from the preferences (or
// created), and the game scene opens for the level.
void StartLevelDirectly(int level);

}  // namespace Kestrune::Zentavo
