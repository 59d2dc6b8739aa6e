// The finish as the levels lay it out: every victory run ends, and the wheel's paint agrees with
// the sector the wheel reads when it stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/finish/finish_pieces.h"
#include "content/game_scene.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "game/actions/boost_roulette.h"
#include "game/actions/finish_unit_kick_scripted_action.h"
#include "game/actions/throne_scripted_action.h"
#include "game/actions/unit_finish_action.h"
#include "game/track/finish_grow_items.h"

namespace Tolvane::Testing {
namespace {

using Engine::SceneObject;
using Actions::BoostRoulette;

// A level's objects as its template makes them, not yet alive.
struct BuiltLevel {
  // The world owns the objects and root only points into it, so what All returns is good only
  // while this BuiltLevel exists.
  Engine::World world;
  SceneObject* root = nullptr;
  explicit BuiltLevel(const Engine::Template& level) {
    root = &world.ActiveScene().CreateUnbornObject(level.name);
    level.build(*root);
  }
  template <class T>
  std::vector<T*> All() {
    return root->GetComponentsInChildren<T>(true);
  }
};

TEST(LevelFinish, EveryKickRowEndsWithABlockNoBoostBeatsOrWithAThrone) {
  const auto levels = Content::GameLevelTemplates();
  ASSERT_FALSE(levels.empty());
  for (const Engine::Template& level : levels) {
    SCOPED_TRACE(level.name);
    BuiltLevel built(level);
    EXPECT_EQ(built.All<Actions::UnitFinishAction>().size(), 1u);
    auto blocks = built.All<Actions::FinishUnitKickScriptedAction>();
    // A level may have both a throne and blocks. The blocks must then still rise, but the last one
    // may be within reach, because the throne ends the run.
    const bool throne = !built.All<Actions::ThroneScriptedAction>().empty();
    ASSERT_TRUE(throne || !blocks.empty()) << "the victory run has nothing to end it";
    // The checks below take the last block, which an empty list does not have.
    if (blocks.empty()) continue;
    // Along the run, the requirements rise and the last one is out of reach.
    std::sort(blocks.begin(), blocks.end(), [](auto* a, auto* b) {
      // The order in which the blocks are found need not be their order along the track, so they
      // are sorted by z before neighbours are compared.
      return a->GetTransform().Position().z < b->GetTransform().Position().z;
    });
    for (std::size_t i = 1; i < blocks.size(); ++i) {
      // Two blocks in a row may share a multiplier but not a weight.
      EXPECT_GT(blocks[i]->GetContent().specialWeight, blocks[i - 1]->GetContent().specialWeight);
      EXPECT_GE(blocks[i]->GetContent().multiplier, blocks[i - 1]->GetContent().multiplier);
    }
    for (auto* block : blocks) {
      EXPECT_TRUE(block->OnlyPlayer());
      EXPECT_TRUE(block->GetContent().text);
      EXPECT_TRUE(block->GetContent().unitAnimator);
    }
    // Adds up all the finish items of the level, as if the player ate every one, so the last block
    // is measured against the heaviest runner possible.
    float itemsWeight = 0.0f;
    for (auto* item : built.All<Track::FinishGrowItems>())
      itemsWeight += item->AdditiveWeight();
    if (!throne) {
      EXPECT_GT(blocks.back()->GetContent().specialWeight, Content::ReachableSpecialWeight(itemsWeight));
    }
  }
}

TEST(LevelFinish, TheWedgeUnderThePointerIsTheSectorTheWheelReads) {
  BuiltLevel built(Content::GameLevelTemplates().front());
  const auto roulettes = built.All<BoostRoulette>();
  ASSERT_EQ(roulettes.size(), 1u);
  SceneObject& wheel = *roulettes[0]->GetContent().rotatableElement.Get();
  auto* disc = wheel.GetComponent<Engine::MeshRenderer>();
  ASSERT_NE(disc, nullptr);
  const auto& mesh = *disc->GetMesh();
  // The first SECTOR_COUNT materials belong to the sectors, in the order of their index. The one
  // after them is not compared below.
  ASSERT_EQ(disc->MaterialCount(), BoostRoulette::SECTOR_COUNT + 1);
  // Losses share one paint that no gain uses.
  for (int k = 0; k < BoostRoulette::SECTOR_COUNT; ++k) {
    const auto& paint = disc->SharedMaterials()[static_cast<std::size_t>(k)];
    for (int j = 0; j < BoostRoulette::SECTOR_COUNT; ++j) {
      // Zero counts with the gains. Values of -1 and 0 must therefore differ in colour, while 1
      // and 2 may look the same.
      const bool sameKind = (BoostRoulette::ValueOf(k) < 0) == (BoostRoulette::ValueOf(j) < 0);
      const auto& other = disc->SharedMaterials()[static_cast<std::size_t>(j)];
      if (!sameKind) {
        EXPECT_NE(paint->GetColor(), other->GetColor()) << k << " " << j;
      }
    }
  }
  const Engine::Vector3 hub = wheel.GetTransform().Position();
  // Tries fifty angles, from 0 to about 357.7 degrees. A step that does not divide the circle
  // evenly lands at different places within the sectors.
  for (float turned = 0.0f; turned < 360.0f; turned += 7.3f) {
    SCOPED_TRACE(turned);
    // A spin adds a negative turn about the wheel's own z.
    wheel.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -turned});
    int highest = -1;
    float best = -1e9f;
    for (int k = 0; k < BoostRoulette::SECTOR_COUNT; ++k) {
      Engine::Vector3 sum{};
      const auto indices = mesh.SubMeshIndices(static_cast<std::size_t>(k));
      // A corner shared by several triangles is added once for each use, which is why the sum is
      // divided by the number of indices.
      for (const std::uint32_t i : indices) sum = sum + mesh.Positions()[i];
      const Engine::Vector3 centre =
          wheel.GetTransform().TransformPoint(sum * (1.0f / static_cast<float>(indices.size())));
      // The pointer is at the top, so the wedge whose centre is highest above the hub is the one
      // under it.
      if (centre.y - hub.y > best) {
        best = centre.y - hub.y;
        highest = k;
      }
    }
    // The angle is read back from the transform, so SectorAt gets it in the form the transform
    // reports and not as the negative turn set above.
    EXPECT_EQ(highest, BoostRoulette::SectorAt(wheel.GetTransform().EulerAngles().z));
  }
}

}  // namespace
}  // namespace Tolvane::Testing
