/*
 * Drives the game by itself: before each frame it makes sure the current player has an autopilot
 * and, if asked to, presses the buttons that lead from one race to the next. Presses go through
 * the interface's input queue as pointer events, so they take the same path as other queued input.
 * The caller must run BeforeFrame ahead of the frame that should see them.
 */
#include "app/automation/autopilot_driver.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/di/injection_setup.h"
#include "engine/input/input_event.h"
#include "engine/ui/ui_system.h"
#include "game/ui/screen_blackout.h"
#include "game/units/player.h"

namespace Tolvane::App {

using InteractableObjects::Units::Autopilot;
using InteractableObjects::Units::Player;

AutopilotDriver::AutopilotDriver(Engine::World& world, Settings& settings, bool pressesScreens)
    : _world(world), _settings(settings), _pressesScreens(pressesScreens) {
  Engine::Container* project = Engine::ProjectContainer(world);
  if (!project) project = &Engine::SetUpInjection(world);
  project->BindInstance<Settings>(settings);
}

void AutopilotDriver::BeforeFrame() {
  BoardPlayer();
  if (_pressesScreens) PressOn();
}

void AutopilotDriver::BoardPlayer() {
  // Searched for only while the last one boarded is gone: a level lives for a whole race.
  if (_boarded) return;
  Player* player = _world.FindFirst<Player>();
  if (!player) return;
  _boarded = player;
  // A player that already carries an autopilot keeps it, so there are never two from here.
  if (!player->GetSceneObject().GetComponent<Autopilot>())
    player->GetSceneObject().AddComponent<Autopilot>(_settings.skill, _settings.hands);
}

void AutopilotDriver::PressOn() {
  // Under the fade cover every touch is swallowed.
  if (const auto* blackout = _world.FindFirst<UI::ScreenBlackout>(); blackout && blackout->IsCovering())
    return;
  // Leaves _nextTap alone, so resuming does not delay the next screen's tap.
  if (Tap(ResumeButton)) return;
  const double now = _world.GetTime().GameTime();
  if (now < _nextTap) return;
  for (const std::string_view name : Buttons) {
    if (!Tap(name)) continue;
    // The wait starts only after a tap that found its button; until then the search repeats every
    // frame.
    _nextTap = now + TapInterval;
    return;
  }
}

bool AutopilotDriver::Tap(std::string_view name) {
  auto* ui = _world.TryGet<Engine::UISystem>();
  if (!ui) return false;
  const auto rect = ui->VisibleElementRect(name);
  if (!rect) return false;
  // Down and up at the same point make a press without a drag.
  ui->GetInputQueue().Push(Engine::PointerDown{Autopilot::POINTER_ID, rect->Center()});
  ui->GetInputQueue().Push(Engine::PointerUp{Autopilot::POINTER_ID, rect->Center()});
  return true;
}

}  // namespace Tolvane::App
