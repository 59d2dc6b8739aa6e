/*
 * Binds the game data, the player's choices and the feedback service as singles, each listed with
 * the types it is built from, and the blackout as the instance the content already holds.
 */
#include "game/core/project_installer.h"

#include "engine/storage/preference_store.h"
#include "game/core/feedback_service.h"
#include "game/core/game_data_repository.h"
#include "game/core/player_preferences.h"
#include "game/ui/screen_blackout.h"

namespace Tolvane::CoreLogic {

void ProjectInstaller::InstallBindings() {
  Bind<GameDataRepository>().AsSingle<Engine::PreferenceStore>();
  Bind<PlayerPreferences>().AsSingle<Engine::PreferenceStore, GameDataRepository>();
  Bind<FeedbackService>().AsSingle<GameDataRepository, PlayerPreferences>();
  BindSingletonFromInstance(_content.screenBlackout);
}

}  // namespace Tolvane::CoreLogic
