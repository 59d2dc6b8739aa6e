#pragma once
// A level's own scope, one per instance of a level template: its camera switcher, its Level and
// its tuning. Two levels alive at once never see each other's.
#include <memory>

#include "engine/core/ref.h"
#include "game/flow/installer.h"

namespace Tolvane::Core {
class CameraSwitcher;
class LevelConfig;
}  // namespace Tolvane::Core
namespace Tolvane::Units {
class Level;
}  // namespace Tolvane::Units

namespace Tolvane::Flow {

class LevelInstaller : public Installer {
 public:
  struct Content {
    Engine::Ref<Units::Level> level;
    Engine::Ref<Core::CameraSwitcher> cameraSwitcher;
    // The tuning asset, shared by every instance of the templates that name it.
    std::shared_ptr<Core::LevelConfig> config;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

 protected:
  void InstallBindings() override;

 private:
  Content _content;
};

}  // namespace Tolvane::Flow
