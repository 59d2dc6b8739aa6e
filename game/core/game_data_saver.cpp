#include "game/core/game_data_saver.h"

#include "engine/di/injector.h"
#include "game/core/game_data_repository.h"

namespace Tolvane::Core {

void GameDataSaver::Inject(Engine::Injector& in) { in.Field(_dataRepository); }

void GameDataSaver::OnApplicationPause(bool paused) {
  // Coming back changes nothing that needs keeping.
  if (paused) _dataRepository->SaveToPlayerPrefs();
}

void GameDataSaver::OnApplicationQuit() { _dataRepository->SaveToPlayerPrefs(); }

}  // namespace Tolvane::Core
