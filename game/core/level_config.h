#pragma once
// The tuning of one race: speeds, delays, weights, rewards, and how each kind of barricade is
// passed. Each level template names its asset; the level's container hands the same instance to
// units, items, barricades and the victory screen, which only read it.
//
// Values come from a JSON file under content/data/levels/ and nowhere else: the game has no way
// to write them, and tests build their assets from JSON text with FromJson. Members are named as
// the accessors below; a member left out keeps the value a new asset has.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/barricade_type.h"

namespace Tolvane::Core {

class LevelConfig {
 public:
  // How one kind of barricade is passed. A plain value: copies are independent of the asset.
  class BarricadeConfig {
   public:
    // Weight taken from a unit for each TimeStep spent on the barricade, on the 0..1 weight scale.
    float WeightPerStep() const { return _weightPerStep; }
    // Speed of the barricade's moving part, world units per second.
    float MovementSpeed() const { return _movementSpeed; }
    // Seconds on the barricade that cost one WeightPerStep.
    float TimeStep() const { return _timeStep; }

    bool operator==(const BarricadeConfig&) const = default;

   private:
    friend class LevelConfig;

    float _weightPerStep = 0;
    float _movementSpeed = 0;
    float _timeStep = 0;
  };

  // A new asset: respawn delay 5 s, grow-item weight 0.1, stand-up delay 3 s, everything else 0.
  LevelConfig() = default;

  // Reads an asset: every member known, of the right type and within the range that keeps a race
  // playable (TuningRanges). Throws AssetLoadError naming `sourceName` and the member at fault.
  static LevelConfig FromJson(std::string_view text, std::string_view sourceName);
  static LevelConfig LoadFromFile(const std::filesystem::path& path);

  // The range a file may give each value, by member path ("PlayerSpeed", "Wall.TimeStep").
  struct TuningRange {
    std::string member;
    double min, max;
    bool whole = false;  // an integer member
  };
  static std::vector<TuningRange> TuningRanges();

  float PlayerSpeed() const { return _playerSpeed; }                        // units/s
  float BotsSpeed() const { return _botsSpeed; }                            // units/s
  float GrowItemRespawnDelay() const { return _growItemRespawnDelay; }      // s, 1..20
  float GrowItemAdditiveWeight() const { return _growItemAdditiveWeight; }  // on the 0..1 scale
  float KickStandUpDelay() const { return _kickStandUpDelay; }              // s, 1..20
  int MoneyPerPlatform() const { return _moneyPerPlatform; }
  int AdditiveFreeSkinPercentagePerLevel() const {                          // 0..100
    return _additiveFreeSkinPercentagePerLevel;
  }
  BarricadeConfig Bike() const { return _bike; }
  BarricadeConfig Wall() const { return _wall; }
  BarricadeConfig Mountain() const { return _mountain; }
  BarricadeConfig Pool() const { return _pool; }
  BarricadeConfig Carrot() const { return _carrot; }
  BarricadeConfig BrokenWall() const { return _brokenWall; }
  BarricadeConfig Sizif() const { return _sizif; }

  // A copy of the settings for that kind. A value outside BarricadeType throws std::out_of_range;
  // the game's own callers only pass the barricade's Type.
  BarricadeConfig GetConfigForBarricade(BarricadeType barricadeType) const;

 private:
  struct Members;  // the loader's table of members and ranges (level_config.cpp)

  float _playerSpeed = 0;
  float _botsSpeed = 0;
  float _growItemRespawnDelay = 5;
  float _growItemAdditiveWeight = 0.1f;
  float _kickStandUpDelay = 3;
  int _moneyPerPlatform = 0;
  int _additiveFreeSkinPercentagePerLevel = 0;
  BarricadeConfig _bike;
  BarricadeConfig _wall;
  BarricadeConfig _mountain;
  BarricadeConfig _pool;
  BarricadeConfig _carrot;
  BarricadeConfig _brokenWall;
  BarricadeConfig _sizif;
};

}  // namespace Tolvane::Core
