#pragma once
// The counters of the race being run, read by the result screens. A plain holder: the code that
// earns money or passes platforms changes the fields directly. One per load of the game scene.
namespace Tolvane::Core {

class LevelDataRepository {
 public:
  int CompletedPlatformsCount = 0;
  // Earned in this race and not yet added to the player's money.
  int EarnedMoney = 0;
  // The finish-kick multiplier reached in this race.
  int Multiplier = 0;

  // A new race: nothing passed or earned yet, multiplier 1.
  void Reset() {
    CompletedPlatformsCount = 0;
    EarnedMoney = 0;
    Multiplier = 1;
  }
};

}  // namespace Tolvane::Core
