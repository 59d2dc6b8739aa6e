#pragma once
// Writes the game data when the application goes to the background or quits, whichever scene is
// loaded: it lives in the project scope, so money paid on leaving a result screen and changes
// made in the shop are kept too. The only component that saves on these events, so each event
// writes the record once.
#include "engine/core/component.h"

namespace Tolvane::Core {

class GameDataRepository;

class GameDataSaver : public Engine::Component {
 public:
  void Inject(Engine::Injector& in) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  GameDataRepository* _dataRepository = nullptr;
};

}  // namespace Tolvane::Core
