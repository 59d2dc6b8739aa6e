#pragma once
// What the screens may ask of whoever runs the races (the game controller): which level is
// playing and whether its race is on; start, restart or leave it; unload it; move on to the
// next level number.
namespace Tolvane::Units {
class Level;
}

namespace Tolvane::Core {

class RaceControl {
 public:
  // The level made last; null before the first and once it is unloaded.
  virtual Units::Level* CurrentLevel() const = 0;
  virtual int CurrentLevelNumber() const = 0;
  // A level exists, has started, and has not been completed.
  virtual bool IsRaceRunning() const = 0;

  virtual void RunLevel() = 0;
  // The same, with the player starting at weight 0.5.
  virtual void RunLevelWithBoost() = 0;
  virtual void RestartLevel() = 0;
  virtual void LeaveLevel() = 0;
  virtual void IncreaseLevelNumber() = 0;
  virtual void DeloadCurrentLevel() = 0;

 protected:
  ~RaceControl() = default;
};

}  // namespace Tolvane::Core
