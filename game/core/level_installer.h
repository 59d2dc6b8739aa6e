#pragma once
// A level's own scope, one per instance of a level template: its camera switcher, its Level and
// its tuning. Two levels alive at once never see each other's.
#include <memory>

#include "engine/core/ref.h"
#include "game/core/installer.h"

namespace Tolvane::CoreLogic {

class CameraSwitcher;
class Level;
class LevelConfig;

class LevelInstaller : public Installer {
 public:
  struct Content {
    Engine::Ref<Level> level;
    Engine::Ref<CameraSwitcher> cameraSwitcher;
    // The tuning asset, shared by every instance of the templates that name it.
    std::shared_ptr<LevelConfig> config;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

 protected:
  void InstallBindings() override;

 private:
  Content _content;
};

}  // namespace Tolvane::CoreLogic
