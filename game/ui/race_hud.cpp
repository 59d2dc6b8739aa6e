/*
 * Refreshes the race overlay every frame from the race control, the level data and the screen
 * stack. PauseAvailable decides both whether the controls show and whether OpenPause does
 * anything, so every way into the menu obeys the same rule. The earnings and the caption keep
 * their own animated values, which move by the frame's time.
 */
#include "game/ui/race_hud.h"

#include <algorithm>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/level_data_repository.h"
#include "game/core/race_control.h"
#include "game/ui/screens_controller.h"
#include "game/units/level.h"

namespace Tolvane::UI {

using UI::ScreenType;

void RaceHud::Inject(Engine::Injector& in) {
  in.Field(_gameController);
  in.Field(_levelData);
  in.Field(_screens);
}

void RaceHud::OnCreate() {
  if (_content.pauseButton) _content.pauseButton->Clicked().AddListener([this] { OpenPause(); });
  if (_content.raceControls) _content.raceControls->SetActive(false);
  if (_content.earnings) _content.earnings->SetActive(false);
}

bool RaceHud::PauseAvailable() const { return _gameController->IsRaceRunning() && _screens->Stack().empty(); }

void RaceHud::OpenPause() {
  if (PauseAvailable()) _screens->ShowScreen(ScreenType::Pause);
}

void RaceHud::OnApplicationPause(bool paused) {
  // With a screen already up, the pause menu included, OpenPause does nothing, so coming back does
  // not stack a second menu.
  if (!paused) OpenPause();
}

void RaceHud::OnFrame() {
  const float dt = GetWorld().GetTime().DeltaTime();
  const bool racing = PauseAvailable();
  if (_content.raceControls && _content.raceControls->ActiveSelf() != racing)
    _content.raceControls->SetActive(racing);
  UpdateEarnings(dt);
  // Takes the race alone and not PauseAvailable, or the caption would come back in full under the
  // pause menu.
  UpdateCaption(dt, _gameController->IsRaceRunning());
}

void RaceHud::UpdateEarnings(float deltaTime) {
  const Units::Level* level = _gameController->CurrentLevel();
  // A level awaiting destruction can still be the current one; its earnings no longer count.
  const bool levelAlive = level && !level->GetSceneObject().IsDestroyPending();
  const float target = levelAlive ? static_cast<float>(std::max(_levelData->EarnedMoney, 0)) : 0.0f;
  if (target < _shownEarnings || !levelAlive) {
    _shownEarnings = target;  // a new race, or the dial's multiplied sum taken back: no counting down
  } else {
    // Faster the further behind it is, so a big reward does not crawl.
    const float speed = std::max(COUNT_UP_SPEED, (target - _shownEarnings) * 4.0f);
    _shownEarnings = std::min(target, _shownEarnings + speed * deltaTime);
  }
  const bool shown = levelAlive && target > 0.0f;
  if (_content.earnings && _content.earnings->ActiveSelf() != shown) _content.earnings->SetActive(shown);
  if (_content.earningsText) _content.earningsText->SetText("+" + std::to_string(ShownEarnings()));
}

void RaceHud::UpdateCaption(float deltaTime, bool racing) {
  // A frame of 0.06 s takes off 0.06 / 0.6 = 0.1, so ten of them fade it out. Outside a race it
  // jumps straight back to 1.
  _captionAlpha = racing ? std::max(0.0f, _captionAlpha - deltaTime / CAPTION_FADE) : 1.0f;
  if (!_content.levelCaption) return;
  Engine::Color color = _content.levelCaption->GetColor();
  color.a = _captionAlpha;
  _content.levelCaption->SetColor(color);
  Engine::Color outline = _content.levelCaption->OutlineColor();
  // The outline has its own alpha and would stay visible if only the text faded.
  outline.a = _captionAlpha;
  _content.levelCaption->SetOutline(_content.levelCaption->Outline(), outline);
  _content.levelCaption->GetSceneObject().SetActive(_captionAlpha > 0.0f);
}

}  // namespace Tolvane::UI
