#pragma once
// Holds the sound while the application is in the background: nothing plays where the player
// cannot see the game. It lives in the project scope, beside the game data's saver.
#include "engine/core/component.h"

namespace Tolvane::Core {

class FeedbackService;

class FeedbackPauser : public Engine::Component {
 public:
  void Inject(Engine::Injector& in) override;
  void OnApplicationPause(bool paused) override;

 private:
  FeedbackService* _feedback = nullptr;
};

}  // namespace Tolvane::Core
