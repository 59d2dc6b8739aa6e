#include <gtest/gtest.h>

#include <set>

#include "content/visuals/item_visuals.h"
#include "content/visuals/runner_visuals.h"
#include "engine/animation/animator.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace Tolvane::Content {
namespace {

TEST(RunnerVisuals, EverySkinHasAHeadAndAMuscledBodyOnOneSkeleton) {
  Engine::World world;
  Engine::SceneObject& unit = world.ActiveScene().CreateUnbornObject("unit");
  const UnitColorMaterials materials = MakeUnitColorMaterials();
  const RunnerVisuals look = BuildRunnerVisuals(unit, materials[0]);

  for (Engine::Transform* bone : look.bones) ASSERT_NE(bone, nullptr);
  ASSERT_EQ(look.skins.size(), CoreLogic::SKIN_TYPE_NAMES.size());
  std::set<Engine::SceneObject*> objects;
  for (std::size_t s = 0; s < look.skins.size(); ++s) {
    const RunnerSkinParts& skin = look.skins[s];
    EXPECT_EQ(skin.type, static_cast<CoreLogic::SkinType>(s));
    ASSERT_TRUE(skin.head && skin.body && skin.headRenderer && skin.bodyRenderer);
    EXPECT_GE(skin.bodyRenderer->BlendShapeCount(), 1) << "the muscles are blend shape 0";
    objects.insert(skin.head);
    objects.insert(skin.body);
  }
  EXPECT_EQ(objects.size(), 2 * look.skins.size()) << "each skin has objects of its own to switch";
  EXPECT_FALSE(look.boneScales.empty());
  EXPECT_NE(look.nameTagAnchor, nullptr);
}

TEST(RunnerVisuals, TheControllerKnowsEveryParameterTheUnitsSet) {
  Engine::World world;
  auto& animator =
      world.ActiveScene().CreateObject("unit").AddComponent<Engine::Animator>(MakeRunnerAnimatorController());
  for (const char* name : {"Running", "Walking", "Kicked", "StandUp", "Bike", "BarricadeIdle", "PushWall",
                           "Mountain", "DisposeBarricade", "PoolSwim", "Carrot", "Punching", "BotDance",
                           "Throne", "MountainSlide", "Kick"}) {
    EXPECT_TRUE(animator.HasParameter(name)) << name;
  }
}

TEST(ItemVisuals, SixModelsEachWithAColourSlot) {
  Engine::World world;
  Engine::SceneObject& item = world.ActiveScene().CreateUnbornObject("item");
  const auto models = BuildGrowItemModels(item);
  ASSERT_EQ(models.size(), CoreLogic::GROW_ITEM_TYPE_NAMES.size());
  for (std::size_t t = 0; t < models.size(); ++t) {
    EXPECT_EQ(models[t].type, static_cast<CoreLogic::GrowItemType>(t));
    ASSERT_TRUE(models[t].model && models[t].colorRenderer);
    EXPECT_LT(models[t].colorSlot, models[t].colorRenderer->MaterialCount());
  }
}

}  // namespace
}  // namespace Tolvane::Content
