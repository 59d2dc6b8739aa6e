#pragma once
// Puts the autopilot on the player of every level the game makes, and binds its settings in the
// project container so that the game's state shows it between races too. When nothing else drives
// the screens (no script), it also taps START on the main screen and the way on from each result
// screen, so the game plays one level after another by itself.
#include <array>
#include <string_view>

#include "engine/core/ref.h"
#include "game/units/autopilot.h"

namespace Engine {
class World;
}
namespace Tolvane::InteractableObjects::Units {
class Player;
}

namespace Tolvane::App {

class AutopilotDriver {
 public:
  using Settings = InteractableObjects::Units::Autopilot::Settings;

  // Game time between two taps on the screens, which fade and animate in between.
  static constexpr double TapInterval = 0.5;
  // What it presses between races; the first one shown is tapped, so an overlay's button goes
  // before the one of the screen under it.
  static constexpr std::array<std::string_view, 3> Buttons{"DeclineSkinButton", "ContinueButton",
                                                           "StartButton"};
  // The pause menu holds game time, so the interval between taps cannot be waited out there:
  // this one is pressed at once (a demo that lost the window's focus goes on when it is back).
  static constexpr std::string_view ResumeButton = "ResumeButton";

  // `settings` must outlive the world: the project container hands it out.
  AutopilotDriver(Engine::World& world, Settings& settings, bool pressesScreens);

  // Called before every frame the loop runs.
  void BeforeFrame();

 private:
  void BoardPlayer();
  void PressOn();
  bool Tap(std::string_view name);

  Engine::World& _world;
  const Settings& _settings;
  bool _pressesScreens = false;
  Engine::Ref<InteractableObjects::Units::Player> _boarded;
  double _nextTap = 0.0;
};

}  // namespace Tolvane::App
