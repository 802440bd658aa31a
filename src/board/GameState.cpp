/*
 * Hashes in unsigned arithmetic, because signed overflow would be undefined.
 */
#include "board/GameState.h"

int32_t GameState::GetHashCode() const {
  uint32_t h = static_cast<uint32_t>(State->size());
  for (const int32_t v : *State) h = h * 314159u + static_cast<uint32_t>(v % 100);
  return static_cast<int32_t>(h);
}
