/*
 * Holds the constant table that ties each clip index to a file-name word and the function that
 * synthesises it. The sounds tool walks the table through All, calls each entry's make and writes
 * the result under FileName.
 */
#include "ClipRecipe.h"

#include <string>

#include "Sounds.h"

namespace {

// Indices 6 and 10 to 12 are played by nothing yet; they ship as neutral interface sounds.
constexpr ClipRecipe kClips[] = {
    {0, "music", Sounds::Music},
    {1, "click", Sounds::Click},
    {2, "swish", Sounds::Swish},
    {3, "pop", Sounds::Pop},
    {4, "taken", Sounds::Taken},
    {5, "unlock", Sounds::Unlock},
    {6, "tap", Sounds::Tap},
    {7, "slide", Sounds::Slide},
    {8, "land", Sounds::Land},
    {9, "tock", Sounds::Tock},
    {10, "notice", Sounds::Notice},
    {11, "toggle", Sounds::Toggle},
    {12, "back", Sounds::Back},
    {13, "star", Sounds::StarOne},
    {14, "star", Sounds::StarTwo},
    {15, "star", Sounds::StarThree},
    {16, "tick", Sounds::StepTick},
    {17, "plink", Sounds::PlinkOne},
    {18, "plink", Sounds::PlinkTwo},
    {19, "plink", Sounds::PlinkThree},
    {20, "spill", Sounds::CoinSpill},
    {21, "coin", Sounds::CoinClink},
    {22, "collect", Sounds::Collect},
    {23, "complete", Sounds::Complete},
    {24, "roulette", Sounds::RouletteTick},
    {25, "ding", Sounds::WheelStop},
    {26, "chest", Sounds::ChestAppear},
    {27, "flip", Sounds::CardFlip},
    {28, "reveal", Sounds::CardReveal},
};

}  // namespace

// The span views a table with static storage, so it stays valid for the whole run.
std::span<const ClipRecipe> ClipRecipe::All() {
  return kClips;
}

// Words repeat, so the index keeps names apart: 13 and 14 give "13_star.wav" and "14_star.wav".
// RemoveStaleClips recognises clips by that leading digit.
std::string ClipRecipe::FileName() const {
  return std::to_string(index) + "_" + word + ".wav";
}
