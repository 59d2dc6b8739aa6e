#pragma once
// The result screen after a race the player won. It pays the money earned in the race, plainly
// ("120$ IS ENOUGH") or multiplied by the reward dial whose arrow swings back and forth over five
// sectors (the reward button grants at once), and it moves the free-skin bar on; a full bar offers
// the first skin the player lacks on the skin gift screen, over this one. Leaving goes back to the
// main screen under the blackout and unloads the race.
#include <memory>

#include "engine/core/ref.h"
#include "engine/tween/tween_sequence.h"
#include "game/ui/base_screen.h"

namespace Engine {
class Button;
class Text;
class Transform;
}  // namespace Engine
namespace Tolvane::CoreLogic {
class GameTexts;
class GameController;
class GameDataRepository;
class LevelDataRepository;
}  // namespace Tolvane::CoreLogic
namespace Tolvane::UI {
class ScreenBlackout;
}
namespace Tolvane::UI::Custom {
class VictoryScreenProgressBar;
}
namespace Tolvane::UI::Systems::Screens::LootBox {
struct LootData;
}

namespace Tolvane::UI::Systems::Screens::Other {

class VictoryScreen : public BaseScreen {
 public:
  // One swing of the arrow from one end of the dial to the other, seconds.
  static constexpr float SWING_SECONDS = 2.5f;

  struct Content {
    Engine::Ref<Engine::Button> rvButton;
    Engine::Ref<Engine::Button> continueButton;
    Engine::Ref<Engine::Text> continueButtonText;
    Engine::Ref<Engine::Text> rouletteButtonText;
    // Only its local rotation is driven: 0 points at the middle of the 5x sector.
    Engine::Ref<Engine::SceneObject> rouletteArrow;
    Engine::Ref<Custom::VictoryScreenProgressBar> progressBar;
    // Its skins are the ones the free-skin bar gives, first missing first.
    std::shared_ptr<const LootBox::LootData> lootData;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  // The dial's multiplier at `angle` degrees (0..180, counterclockwise from the right), from the
  // dial's table (game/core/victory_dial.h).
  static int MultiplierAt(float angle);

  ScreenType Type() const override { return ScreenType::Victory; }
  Engine::Button* MainButton() const override { return _content.continueButton.Get(); }
  // Labels the continue button, moves the free-skin bar on and starts the dial.
  void Show() override;

  // Pays the multiplied reward shown on the dial, instead of the plain one.
  void OnRVButtonClicked();
  // Stops the dial where it is, adds the earned money to the player's and, under the blackout,
  // closes this screen, shows the main screen and unloads the level.
  void OnContinueButtonClicked();

  // The reward the dial offers now.
  int MoneyCount() const { return _moneyCount; }

  void Inject(Engine::Injector& in) override;
  void OnCreate() override;

 private:
  void HandleSkinProgress();
  void CreateRouletteAnimation();
  void UpdateRoulette(float angle);
  void ReturnToMainScreen();

  Content _content;
  CoreLogic::GameDataRepository* _gameData = nullptr;
  CoreLogic::LevelDataRepository* _levelData = nullptr;
  CoreLogic::GameController* _gameController = nullptr;
  ScreenBlackout* _blackout = nullptr;
  const CoreLogic::GameTexts* _texts = nullptr;
  Engine::TweenSequence _rouletteAnimation;
  int _moneyCount = 0;
};

}  // namespace Tolvane::UI::Systems::Screens::Other
