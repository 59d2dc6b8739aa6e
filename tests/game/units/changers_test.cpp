/*
 * Checks the two switches that show one model out of several by turning scene objects on and off:
 * a runner's skin, made of a head and a body, and the model of a grow item. Both are given a list
 * of type and object entries, and their first choice shows only once a frame has run. The skin is
 * then changed by direct calls, while the item's model comes from the saved game data that the
 * container injects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/storage/memory_preference_store.h"
#include "game/track/change_grow_item_model_on_start.h"
#include "game/track/model_changer.h"
#include "game/units/unit_skin_changer.h"

namespace Tolvane::Units {
namespace {

using Core::GrowItemType;
using Core::SkinType;
using Track::ModelChanger;
using Units::UnitSkinChanger;

// A runner with a head and a body per listed skin; `types` may repeat a skin.
struct SkinFixture {
  Engine::World world;
  std::vector<Engine::SceneObject*> heads, bodies;
  UnitSkinChanger* changer = nullptr;

  // Entry i of types gets head i and body i, so the results of Shown line up with the list passed
  // in. Everything is made unborn under the unit, and the unit is born last, with its content in
  // place.
  explicit SkinFixture(const std::vector<SkinType>& types, SkinType start = SkinType::Normal) {
    Engine::SceneObject& unit = world.ActiveScene().CreateUnbornObject("unit");
    UnitSkinChanger::Content content{.currentType = start, .configs = {}};
    for (std::size_t i = 0; i < types.size(); ++i) {
      heads.push_back(&world.ActiveScene().CreateUnbornObject("head" + std::to_string(i), &unit));
      bodies.push_back(&world.ActiveScene().CreateUnbornObject("body" + std::to_string(i), &unit));
      content.configs.push_back({types[i], heads.back(), bodies.back()});
    }
    changer = &unit.AddComponent<UnitSkinChanger>();
    changer->SetContent(std::move(content));
    world.Birth(unit);
  }
  // Per entry: is its head and body shown (both must agree).
  std::vector<bool> Shown() const {
    std::vector<bool> out;
    for (std::size_t i = 0; i < heads.size(); ++i) {
      // A mismatch is recorded and the loop goes on, so each entry out of step is reported by its
      // index.
      EXPECT_EQ(heads[i]->ActiveSelf(), bodies[i]->ActiveSelf()) << "entry " << i;
      out.push_back(heads[i]->ActiveSelf());
    }
    return out;
  }
};

TEST(UnitSkinChanger, TheFirstFrameShowsTheTemplateSkin) {
  SkinFixture f({SkinType::Normal, SkinType::Lego, SkinType::Halk}, SkinType::Lego);
  EXPECT_EQ(f.Shown(), (std::vector<bool>{true, true, true}));  // untouched before its first frame
  f.world.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(f.Shown(), (std::vector<bool>{false, true, false}));
}

// The cases run in order on one changer. Normal comes after Monkey has hidden everything, which
// proves that a hidden pair can be shown again.
TEST(UnitSkinChanger, SettingASkinSwitchesEveryPair) {
  struct Case {
    SkinType set;
    std::vector<bool> shown;
  };
  const std::vector<Case> cases = {
      {SkinType::Halk, {false, false, true, true}},      // two entries of one type show together
      {SkinType::Monkey, {false, false, false, false}},  // a type without entry hides them all
      {SkinType::Normal, {true, false, false, false}},
  };
  SkinFixture f({SkinType::Normal, SkinType::Gachy, SkinType::Halk, SkinType::Halk});
  f.world.RunFrame(1.0f / 60.0f);
  for (const Case& c : cases) {
    f.changer->SetCurrentType(c.set);
    EXPECT_EQ(f.changer->CurrentType(), c.set);
    EXPECT_EQ(f.Shown(), c.shown) << ToString(c.set);
  }
}

// Normal is already the current type, so a shortcut that returns early on an unchanged type would
// leave the stray head on and the missing body off. Setting a skin has to apply it each time.
TEST(UnitSkinChanger, SettingTheSameSkinPutsStrayObjectsRight) {
  SkinFixture f({SkinType::Normal, SkinType::Minion});
  f.world.RunFrame(1.0f / 60.0f);
  f.heads[1]->SetActive(true);
  f.bodies[0]->SetActive(false);
  f.changer->SetCurrentType(SkinType::Normal);
  EXPECT_EQ(f.Shown(), (std::vector<bool>{true, false}));
}

TEST(ChangeGrowItemModelOnStart, ShowsTheSavedModelAfterTheFirstFrame) {
  Engine::World world;
  Engine::MemoryPreferenceStore store;
  Core::GameDataRepository repository(store);
  // Saved before the item is injected and born, as the model is picked from it at the start.
  repository.GrowItemSkinType = GrowItemType::Donut;
  Engine::Container container(world, "test");
  container.BindInstance(repository);

  Engine::SceneObject& item = world.ActiveScene().CreateUnbornObject("item");
  ModelChanger::Content models;
  std::vector<Engine::SceneObject*> objects;
  // One model for each of the type values 0 to 5, so the number doubles as the index into objects.
  for (int t = 0; t < 6; ++t) {
    objects.push_back(&world.ActiveScene().CreateUnbornObject("model" + std::to_string(t), &item));
    models.configs.push_back({static_cast<GrowItemType>(t), objects.back()});
  }
  auto& changer = item.AddComponent<ModelChanger>();
  changer.SetContent(std::move(models));
  auto& onStart = item.AddComponent<Track::ChangeGrowItemModelOnStart>();
  onStart.SetContent({&changer});
  // Injection must come before birth and the first frame: the start component needs the repository
  // by then.
  container.InjectTree(item);
  world.Birth(item);
  world.RunFrame(1.0f / 60.0f);

  EXPECT_EQ(changer.Type(), GrowItemType::Donut);
  for (int t = 0; t < 6; ++t) {
    // Exactly one of the six may be on, the one whose number equals the saved type.
    EXPECT_EQ(objects[static_cast<std::size_t>(t)]->ActiveSelf(), t == static_cast<int>(GrowItemType::Donut))
        << t;
  }
}

}  // namespace
}  // namespace Tolvane::Units
