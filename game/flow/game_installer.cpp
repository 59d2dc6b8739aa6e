/*
 * Fills the game scene's container: five objects that already exist are bound as they are, and the
 * container itself makes the single LevelDataRepository. GameController draws its screens, name
 * tags and counters from these bindings.
 */
#include "game/flow/game_installer.h"

#include "engine/camera/camera.h"
#include "game/core/level_data_repository.h"
#include "game/core/player_input.h"
#include "game/flow/game_controller.h"
#include "game/ui/screens_controller.h"
#include "game/ui/units_info_ui_display.h"

namespace Tolvane::Flow {

void GameInstaller::InstallBindings() {
  BindSingletonFromInstance(_content.playerInput);
  BindSingletonFromInstance(_content.gameController);
  BindSingletonFromInstance(_content.camera);
  BindSingletonFromInstance(_content.screensController);
  BindSingletonFromInstance(_content.unitsInfoDisplay);
  Bind<Core::LevelDataRepository>().AsSingle();
}

}  // namespace Tolvane::Flow
