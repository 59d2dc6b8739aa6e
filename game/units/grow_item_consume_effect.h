#pragma once
// The flash a runner's head and body give when it eats an item of its colour: both take the
// effect material for 0.1 s and a particle burst plays. The head and body of the skin worn at the
// first frame are the ones flashed, so the runner template creates the unit and its skin changer
// before this effect. A player who asked for reduced flashes sees the gentler material instead.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace Tolvane::Core {
class PlayerPreferences;
}  // namespace Tolvane::Core

namespace Tolvane::Units {

class GrowItemConsumeEffect : public Engine::Component {
 public:
  static constexpr float FLASH_DURATION = 0.1f;

  struct Content {
    Engine::Ref<Engine::ParticleSystem> particle;
    std::shared_ptr<Engine::Material> effectMaterial;
    // Shown in place of effectMaterial with reduced flashes; none keeps the usual one.
    std::shared_ptr<Engine::Material> softEffectMaterial;
    // The body and head of every skin.
    std::vector<Engine::Ref<Engine::SkinnedMeshRenderer>> bodies;
    std::vector<Engine::Ref<Engine::MeshRenderer>> heads;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  // Flashes from the start, also when a flash is already showing: the captured materials return
  // 0.1 s after the last pickup.
  void OnConsumed();

  void Inject(Engine::Injector& in) override;
  void OnFirstFrame() override;

 private:
  void Restore();
  const std::shared_ptr<Engine::Material>& FlashMaterial() const;

  Content _content;
  Core::PlayerPreferences* _preferences = nullptr;  // null in scenes without the project scope
  Engine::Ref<Engine::MeshRenderer> _head;
  Engine::Ref<Engine::SkinnedMeshRenderer> _body;
  // Every slot's own material: a body or head made of several parts flashes whole.
  std::vector<std::shared_ptr<Engine::Material>> _headMaterials;
  std::vector<std::shared_ptr<Engine::Material>> _bodyMaterials;
};

}  // namespace Tolvane::Units
