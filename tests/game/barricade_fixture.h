#pragma once
// A race with barricades: the race fixture plus builders for a barricade (its moving part, the
// parent a runner hangs from, handles, the normalize and complete points) and for a platform
// holder with providers, and a log sink that counts the errors reported.
#include <memory>
#include <string>
#include <vector>

#include "engine/util/log.h"
#include "game/track/barricade.h"
#include "game/track/barricade_providers.h"
#include "game/units/unit_hands_ik.h"
#include "tests/game/race_fixture.h"

namespace Tolvane::Testing {

using Core::BarricadeType;

struct BarricadeFixture : RaceFixture {
  // Weight steps of 0.1 every two physics steps; the moving part travels 1 unit per second.
  static constexpr const char* BarricadeTuning =
      R"({"PlayerSpeed": 5, "BotsSpeed": 3, "GrowItemRespawnDelay": 2, "GrowItemAdditiveWeight": 0.25,
          "KickStandUpDelay": 3, "MoneyPerPlatform": 10,
          "Bike": {"WeightPerStep": 0.1, "MovementSpeed": 1, "TimeStep": 0.04},
          "Wall": {"WeightPerStep": 0.1, "MovementSpeed": 1, "TimeStep": 0.04},
          "Mountain": {"WeightPerStep": 0.1, "MovementSpeed": 1, "TimeStep": 0.04},
          "Pool": {"WeightPerStep": 0.1, "MovementSpeed": 1, "TimeStep": 0.04},
          "Carrot": {"WeightPerStep": 0.1, "MovementSpeed": 1, "TimeStep": 0.01},
          "BrokenWall": {"WeightPerStep": 0.1, "MovementSpeed": 1, "TimeStep": 0.04},
          "Sizif": {"WeightPerStep": 0.1, "MovementSpeed": 1, "TimeStep": 0.04}})";

  BarricadeFixture() { config = Core::LevelConfig::FromJson(BarricadeTuning, "barricades.json"); }

  struct Options {
    UnitColor color = UnitColor::Blue;
    BarricadeType type = BarricadeType::Bike;
    Vector3 position;
    Vector3 direction = Vector3::Forward();
    bool useHandsIK = false;
    bool destroyOnComplete = false;
  };
  // A trigger box at `position` with its moving part as the runner's parent; the runner sits
  // from (0,0,-1) at weight 0 to (0,0,-2) at weight 1, is disposed at (0,0,-3) and completes
  // 10 units ahead.
  Track::Barricade& AddBarricade(SceneObject& parent, const Options& o, std::string name = "Barricade") {
    SceneObject& b = parent.CreateChild(std::move(name));
    b.GetTransform().SetPosition(o.position);
    b.AddComponent<Engine::BoxCollider>(Vector3(1.0f, 2.0f, 1.0f)).SetIsTrigger(true);
    auto& barricade = b.AddComponent<Track::Barricade>();
    SceneObject& moving = b.CreateChild("Moving");
    SceneObject& normalize = b.CreateChild("Normalize");
    normalize.GetTransform().SetLocalPosition({0.0f, 0.0f, -4.0f});
    SceneObject& complete = b.CreateChild("Complete");
    complete.GetTransform().SetLocalPosition({0.0f, 0.0f, 10.0f});
    SceneObject& left = moving.CreateChild("Left");
    SceneObject& right = moving.CreateChild("Right");
    Track::Barricade::Content c;
    c.targetUnitColor = o.color;
    c.type = o.type;
    c.normalizePoint = &normalize;
    c.transform = &moving;
    c.parent = &moving;
    c.leftHandObject = &left;
    c.rightHandObject = &right;
    c.useHandsIK = o.useHandsIK;
    c.destroyOnComplete = o.destroyOnComplete;
    c.movementDirection = o.direction;
    c.localPositionFrom = {0.0f, 0.0f, -1.0f};
    c.localPositionTo = {0.0f, 0.0f, -2.0f};
    c.disposePosition = {0.0f, 0.0f, -3.0f};
    c.completePoint = &complete;
    barricade.SetContent(std::move(c));
    return barricade;
  }

  Track::PlatformObjectsHolder& AddHolder(
      SceneObject& parent, Vector3 position, Vector3 size,
      std::vector<Engine::Ref<Track::BaseBarricadeProvider>> providers, std::string name = "Holder") {
    SceneObject& o = parent.CreateChild(std::move(name));
    o.GetTransform().SetPosition(position);
    o.AddComponent<Engine::BoxCollider>(size).SetIsTrigger(true);
    auto& holder = o.AddComponent<Track::PlatformObjectsHolder>();
    holder.SetContent({{}, std::move(providers)});
    return holder;
  }

  // Counts the errors logged while the fixture lives.
  std::shared_ptr<int> errors = std::make_shared<int>(0);
  Engine::Log::SinkScope errorSink = Engine::DefaultLog().SetSink(
      [errors = errors](Engine::LogLevel level, std::string_view, std::string_view) {
        if (level == Engine::LogLevel::Error) ++*errors;
      });
};

}  // namespace Tolvane::Testing
