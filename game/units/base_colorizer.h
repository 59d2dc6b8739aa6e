#pragma once
// Gives a renderer the material of a runner colour; grow items use it to show their colour.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/unit_color.h"
#include "game/units/colorizer_data.h"

namespace Tolvane::Units {

class BaseColorizer : public Engine::Component {
 public:
  virtual void ColorizeByUnitColor(Core::UnitColor unitColor) = 0;

 protected:
  void SetBaseContent(Engine::Ref<Engine::MeshRenderer> renderer, std::shared_ptr<const ColorizerData> data) {
    _renderer = std::move(renderer);
    _data = std::move(data);
  }
  Engine::MeshRenderer* Renderer() const { return _renderer.Get(); }
  const ColorizerData* Data() const { return _data.get(); }
  // The renderer's shared materials, in slot order (the materials themselves are shared).
  std::vector<std::shared_ptr<Engine::Material>> GetMaterialsCopy() const;

 private:
  Engine::Ref<Engine::MeshRenderer> _renderer;
  std::shared_ptr<const ColorizerData> _data;
};

}  // namespace Tolvane::Units
