#include "content/sandbox/pickup.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "content/sandbox/runner.h"

namespace Sandbox {

using Engine::Vector3;

void Pickup::SetContent(Content content) { _content = std::move(content); }

void Pickup::OnFirstFrame() {
  _spin = Engine::Tween::RotateBy(GetTransform(), {0.0f, 360.0f, 0.0f}, 2.0f)
              .SetEase(Engine::Ease::Linear)
              .SetLoops(-1, Engine::LoopType::Incremental);
}

void Pickup::OnTriggerEnter(Engine::Collider& other) {
  // The runner's collider may sit on a child of its body's object.
  const Engine::RigidBody* body = other.AttachedRigidBody();
  const Engine::SceneObject& toucher = body ? body->GetSceneObject() : other.GetSceneObject();
  if (_content.runner && &toucher == &_content.runner->GetSceneObject()) Take();
}

void Pickup::Take() {
  if (_taken) return;
  _taken = true;
  _spin.Kill();
  // Its flight is a show: nothing else should touch it on the way.
  if (auto* trigger = GetSceneObject().GetComponent<Engine::Collider>()) trigger->SetEnabled(false);
  Engine::Tween::MoveBy(GetTransform(), {0.0f, RiseHeight, 0.0f}, RiseTime)
      .SetEase(Engine::Ease::OutCubic)
      .OnComplete([this] { Fly(); });
}

void Pickup::Fly() {
  const Vector3 start = GetTransform().Position();
  // The runner keeps moving, so the flight aims at where it is in each frame.
  Engine::Tween::Float(GetSceneObject(), 0.0f, 1.0f, FlightTime,
                       [this, start](float t) {
                         const Vector3 target = _content.runner ? _content.runner->GetTransform().Position() +
                                                                      Vector3(0.0f, 0.8f, 0.0f)
                                                                : start;
                         GetTransform().SetPosition(Vector3::Lerp(start, target, t));
                         GetTransform().SetLocalScale(Vector3::One() * (1.0f - 0.6f * t));
                       })
      .SetEase(Engine::Ease::InQuad)
      .OnComplete([this] { Arrive(); });
}

void Pickup::Arrive() {
  if (auto* renderer = GetSceneObject().GetComponent<Engine::MeshRenderer>()) renderer->SetEnabled(false);
  if (auto* sparks = GetSceneObject().GetComponent<Engine::ParticleSystem>()) sparks->Play();
  if (_content.runner) _content.runner->Collect();
  // Long enough for the sparks to fade.
  CallAfter(1.0f, [this] { GetWorld().Destroy(GetSceneObject()); });
}

}  // namespace Sandbox
