#pragma once
// Colours one material slot of a renderer; the other slots keep their materials.
#include "game/units/base_colorizer.h"

namespace Tolvane::Units {

class SingleMaterialColorizer : public BaseColorizer {
 public:
  struct Content {
    Engine::Ref<Engine::MeshRenderer> renderer;
    std::shared_ptr<const ColorizerData> data;
    int index = 0;  // the slot replaced
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) {
    _content = content;
    SetBaseContent(std::move(content.renderer), std::move(content.data));
  }

  // A slot the renderer does not have, or a colour without material, changes nothing.
  void ColorizeByUnitColor(Core::UnitColor unitColor) override;

 private:
  Content _content;
};

}  // namespace Tolvane::Units
