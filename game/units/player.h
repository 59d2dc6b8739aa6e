#pragma once
// The runner the player steers by dragging. A level holds exactly one; its win is the player's win.
// It earns the level's money per platform reached and flashes when it eats an item of its colour.
#include "engine/math/vector2.h"
#include "game/core/player_input.h"
#include "game/units/base_unit.h"
#include "game/units/grow_item_consume_effect.h"

namespace Tolvane::Core {
class GameDataRepository;
class LevelDataRepository;
}  // namespace Tolvane::Core

namespace Tolvane::Units {

class Player : public BaseUnit {
 public:
  // A drag counts as none below this squared length: the input's shortest drag, squared.
  static constexpr float ZERO_INPUT_SQR = Core::PlayerInput::MinDragLength * Core::PlayerInput::MinDragLength;
  static constexpr float VICTORY_RUN_MAX_HEADING = 45.0f;

  struct Content {
    Core::UnitColor color = Core::UnitColor::Red;
    Engine::Ref<GrowItemConsumeEffect> consumeEffect;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) {
    _content = content;
    BaseUnit::SetContent({content.color});
  }

  // The finish score the boost roulette sets; unlike Weight it is not held to 0..1.
  float SpecialWeight() const { return _specialWeight; }
  void SetSpecialWeight(float weight) { _specialWeight = weight; }

  // The heading of a drag: 0 up the screen (forward), 90 to the right, 180 down.
  static float HeadingOf(Engine::Vector2 input);
  static bool IsZeroInput(Engine::Vector2 input) {
    return input.x * input.x + input.y * input.y < ZERO_INPUT_SQR;
  }

  // How much higher a bite sounds at full weight than when thin: a fifth.
  static constexpr float EATEN_PITCH_RISE = 1.4983f;
  static float EatenPitch(float weight);

  void Inject(Engine::Injector& in) override;
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnDisable() override;

 protected:
  void HandleGrowItem(BaseGrowItem& item) override;
  void HandleGrowItemsHolder(BasePlatformHolder& holder) override;

 private:
  void RunFree(Engine::Vector2 input);
  void RunVictory(Engine::Vector2 input);
  void PushTwoWay(Engine::Vector2 input);
  void PushOneWay(Engine::Vector2 input);
  // The effort is heard while the finger pushes on a barricade, and stops when it lets go.
  void UpdateEffortSound(Engine::Vector2 input);
  // A platform counts, and pays, once the runner is past its barricade.
  void CountPassedPlatform();

  Content _content;
  float _specialWeight = 0.0f;
  Core::PlayerInput* _playerInput = nullptr;
  Core::LevelDataRepository* _levelData = nullptr;
  Core::GameDataRepository* _gameData = nullptr;
  Engine::Connection _finished;
};

}  // namespace Tolvane::Units
