/*
 * Binds the objects held in _content as the level's single instances, so SetContent has to come
 * before InstallBindings.
 */
#include "game/core/level_installer.h"

#include "game/core/camera_switcher.h"
#include "game/core/level.h"
#include "game/core/level_config.h"

namespace Tolvane::CoreLogic {

void LevelInstaller::InstallBindings() {
  BindSingletonFromInstance(_content.cameraSwitcher);
  BindSingletonFromInstance(_content.level);
  BindSingletonFromInstance(_content.config.get());
}

}  // namespace Tolvane::CoreLogic
