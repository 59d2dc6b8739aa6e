/*
 * Binds the application-wide services as singles made by the container, with the type arguments of
 * AsSingle naming what each is built from: preferences need the game data, and feedback needs
 * both. The blackout is an existing object.
 */
#include "game/flow/project_installer.h"

#include "engine/storage/preference_store.h"
#include "game/core/feedback_service.h"
#include "game/core/game_data_repository.h"
#include "game/core/player_preferences.h"
#include "game/ui/screen_blackout.h"

namespace Tolvane::Flow {

void ProjectInstaller::InstallBindings() {
  Bind<Core::GameDataRepository>().AsSingle<Engine::PreferenceStore>();
  Bind<Core::PlayerPreferences>().AsSingle<Engine::PreferenceStore, Core::GameDataRepository>();
  Bind<Core::FeedbackService>().AsSingle<Core::GameDataRepository, Core::PlayerPreferences>();
  BindSingletonFromInstance(_content.screenBlackout);
}

}  // namespace Tolvane::Flow
