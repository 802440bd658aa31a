#pragma once

namespace Kestrune::Zentavo {

class MainUI;
struct PlayerProfile;

// The player's coins and solves. A pay-out adds to the profile inside the caller's
// PlayerProfile::Change, so that it is stored together with its "used" mark; the Receive and Spend
// operations are changes of their own. Coins received wait, counted in `deltaCoinNum`, for the next
// coin flight to show them on the label.
class Wallet {
 public:
  explicit Wallet(MainUI& ui) : ui(ui) {}

  // Adds `num` coins or solves (twice with `isDouble`) to `profile`, the profile being changed.
  void AddCoins(PlayerProfile& profile, int num, bool isDouble);
  void AddSolves(PlayerProfile& profile, int num, bool isDouble);

  void ReceiveCoin(int num, bool isDouble);
  void ReceiveSolve(int num, bool isDouble);
  // Spends one solve; Thursday's task counts it.
  void SpendSolve();

  int deltaCoinNum = 0;  // coins received and not yet shown on the coin label

 private:
  MainUI& ui;
};

}  // namespace Kestrune::Zentavo
