#pragma once
// Dresses a runner (or the shop's preview character) in one skin: every skin has its own head and
// body objects prepared in the template, and exactly the current skin's pair is switched on.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/core/skin_type.h"

namespace Tolvane::Units {

class UnitSkinChanger : public Engine::Component {
 public:
  struct Config {
    Core::SkinType Type = Core::SkinType::Normal;
    Engine::Ref<Engine::SceneObject> Head;
    Engine::Ref<Engine::SceneObject> Body;
  };

  // Set by the template: the skin shown at first, and the head and body of every skin.
  struct Content {
    Core::SkinType currentType = Core::SkinType::Normal;
    std::vector<Config> configs;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) {
    _content = std::move(content);
    _currentType = _content.currentType;
  }

  Core::SkinType CurrentType() const { return _currentType; }
  // Shows `type` at once; setting the skin already worn applies the switch again, so a head or
  // body that other code switched is put right.
  void SetCurrentType(Core::SkinType type);

  void OnFirstFrame() override;

 private:
  void UpdateSkin();

  Content _content;
  Core::SkinType _currentType = Core::SkinType::Normal;
};

}  // namespace Tolvane::Units
