#pragma once
// Shows one of a grow item's prepared models: each item model type has its own object in the
// item's template, and exactly the chosen type's object is switched on.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/core/grow_item_type.h"

namespace Tolvane::Track {

class ModelChanger : public Engine::Component {
 public:
  struct Config {
    Core::GrowItemType Type = Core::GrowItemType::ChikensLeg;
    Engine::Ref<Engine::SceneObject> Model;
  };

  // Set by the template: the model type it starts as, and the model object of every type.
  struct Content {
    Core::GrowItemType type = Core::GrowItemType::ChikensLeg;
    std::vector<Config> configs;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) {
    _content = std::move(content);
    _type = _content.type;
  }

  Core::GrowItemType Type() const { return _type; }
  // Shows `type` at once, re-applying the switch when it is the type already shown.
  void SetType(Core::GrowItemType type);

 private:
  void UpdateModel();

  Content _content;
  Core::GrowItemType _type = Core::GrowItemType::ChikensLeg;
};

}  // namespace Tolvane::Track
