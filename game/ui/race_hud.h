#pragma once
// What the race screen adds over the counters while a race runs: the pause button (the back key
// presses it too), the race's earnings beside the money counter, counting up as coins come in,
// and the level caption, which fades once the race is under way and is back in full on the main
// screen. A return from the background in the middle of a race opens the pause menu.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace Engine {
class Button;
class SceneObject;
class Text;
}  // namespace Engine
namespace Tolvane::Core {
class LevelDataRepository;
class RaceControl;
}  // namespace Tolvane::Core
namespace Tolvane::UI {
class ScreensController;

class RaceHud : public Engine::Component {
 public:
  // Seconds the level caption takes to fade once the race starts.
  static constexpr float CAPTION_FADE = 0.6f;
  // The earnings shown catch up with the real amount at this many money a second, at least.
  static constexpr float COUNT_UP_SPEED = 60.0f;

  struct Content {
    // Shown only while a race runs with no screen over it.
    Engine::Ref<Engine::SceneObject> raceControls;
    Engine::Ref<Engine::Button> pauseButton;
    // "+N" beside the money counter, shown while a level holds earnings not yet paid.
    Engine::Ref<Engine::SceneObject> earnings;
    Engine::Ref<Engine::Text> earningsText;
    Engine::Ref<Engine::Text> levelCaption;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  // The pause menu opens: from the button, the back key, or a return from the background.
  void OpenPause();
  // The race runs and nothing covers it, so the pause button is there to press.
  bool PauseAvailable() const;
  // The earnings as shown now (they count up towards the level's EarnedMoney).
  int ShownEarnings() const { return static_cast<int>(_shownEarnings); }
  float CaptionAlpha() const { return _captionAlpha; }

  void Inject(Engine::Injector& in) override;
  void OnCreate() override;
  void OnFrame() override;
  void OnApplicationPause(bool paused) override;

 private:
  void UpdateEarnings(float deltaTime);
  void UpdateCaption(float deltaTime, bool racing);

  Content _content;
  Core::RaceControl* _gameController = nullptr;
  Core::LevelDataRepository* _levelData = nullptr;
  ScreensController* _screens = nullptr;
  float _shownEarnings = 0.0f;
  float _captionAlpha = 1.0f;
};

}  // namespace Tolvane::UI
