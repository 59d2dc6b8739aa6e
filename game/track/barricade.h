#pragma once
// The obstacle at the end of a platform that a runner of one colour passes by spending weight.
// While a runner is on it, the barricade holds the runner attached to its parent transform,
// advances its moving part each step the runner makes progress and places the runner by its
// weight; it lets the runner go at its complete point (passed) or at its dispose position (given
// up). The runner drives every step; the moving part only ever moves forward.
#include "engine/core/callback_list.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "game/core/barricade_type.h"
#include "game/core/unit_color.h"
#include "game/units/base_barricade.h"

namespace Tolvane::Units {
class Level;
class BaseUnit;
}  // namespace Tolvane::Units

namespace Tolvane::Track {

class Barricade : public Units::BaseBarricade {
 public:
  struct Content {
    Core::UnitColor targetUnitColor = Core::UnitColor::Red;
    Core::BarricadeType type = Core::BarricadeType::Bike;
    // Where a bot lines up before walking onto the barricade.
    Engine::Ref<Engine::SceneObject> normalizePoint;
    // The moving part; its position is the barricade's Position.
    Engine::Ref<Engine::SceneObject> transform;
    // What a runner on the barricade hangs from; under the moving part it travels with it.
    Engine::Ref<Engine::SceneObject> parent;
    Engine::Ref<Engine::SceneObject> leftHandObject;
    Engine::Ref<Engine::SceneObject> rightHandObject;
    bool useHandsIK = false;
    bool destroyOnComplete = false;
    // World direction of travel; its length scales the speed.
    Engine::Vector3 movementDirection = Engine::Vector3::Forward();
    // The runner's offset from `parent` at weight 0 and at weight 1.
    Engine::Vector3 localPositionFrom;
    Engine::Vector3 localPositionTo;
    // Where a runner that gives up is put, relative to `parent`, before it is let go.
    Engine::Vector3 disposePosition;
    Engine::Ref<Engine::SceneObject> completePoint;
    Engine::CallbackList completed;
    Engine::CallbackList onSkipped;
    // Raised after every Move: once per step of progress.
    Engine::CallbackList onMoving;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  Core::UnitColor TargetUnitColor() const override { return _content.targetUnitColor; }
  Core::BarricadeType Type() const override { return _content.type; }
  // The normalize point's transform; null when the content gave none.
  Engine::Transform* NormalizePoint() const override {
    return _content.normalizePoint ? &_content.normalizePoint->GetTransform() : nullptr;
  }
  // World position of the moving part.
  Engine::Vector3 Position() const override;

  // Attaches the runner to the parent transform, facing the world's forward axis, and pins its
  // hands to the handles when the barricade uses hand IK.
  void PutUnit(Units::BaseUnit& unit) override;
  // Puts the runner at the dispose position and hands it back to the level.
  void Dispose(Units::BaseUnit& unit) override;
  // Advances the moving part by one physics step at the configured speed.
  void Move() override;
  // Places the runner between the "from" and "to" offsets by its weight.
  void UpdateUnitPosition(Units::BaseUnit& unit) override;
  // Hands the runner back to the level at the complete point, then raises `completed`.
  void Complete(Units::BaseUnit& unit) override;
  // Plays the carrot's animation or bursts the wall, for the barricades that have one.
  void PickCarrot() override;
  void BurstWall() override;
  // Raises `onSkipped`; nothing else changes.
  void Skip();

  void Inject(Engine::Injector& in) override;
  void OnCreate() override;

 private:
  Engine::Transform& LevelTransform() const;
  void ReleaseHands(Units::BaseUnit& unit) const;

  Content _content;
  Units::Level* _level = nullptr;
};

}  // namespace Tolvane::Track
