/*
 * Binds one level's existing camera switcher, Level and tuning; the tuning goes in as a raw
 * pointer while _content shares its ownership.
 */
#include "game/flow/level_installer.h"

#include "game/core/camera_switcher.h"
#include "game/core/level_config.h"
#include "game/units/level.h"

namespace Tolvane::Flow {

void LevelInstaller::InstallBindings() {
  BindSingletonFromInstance(_content.cameraSwitcher);
  BindSingletonFromInstance(_content.level);
  BindSingletonFromInstance(_content.config.get());
}

}  // namespace Tolvane::Flow
