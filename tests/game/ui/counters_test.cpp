// The keys and money displays follow the game data live while enabled and catch up when enabled
// again; the tutorial arrow bobs back to where it started every 2 s.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/di/injection_setup.h"
#include "engine/storage/memory_preference_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_data_repository.h"
#include "game/ui/keys_counter.h"
#include "game/ui/money_text.h"
#include "game/ui/tutorial_arrow.h"
#include "tests/engine/vector_expectations.h"

namespace Tolvane::UI {
namespace {

using UI::KeysCounter;
using UI::MoneyText;

const Engine::Sprite Held{"held"};
const Engine::Sprite Missing{"missing"};

// Tests change the repository and then read the images and the text, so they see the displays
// through their output alone.
struct CountersTest : ::testing::Test {
  // Declared before world, so it is destroyed after it and outlives what the world holds.
  Engine::MemoryPreferenceStore store;
  Engine::World world;
  Core::GameDataRepository* data = nullptr;
  Engine::SceneObject* keysObject = nullptr;
  Engine::SceneObject* moneyObject = nullptr;
  std::vector<Engine::Image*> places;
  Engine::Text* money = nullptr;

  CountersTest() {
    Engine::Container& project = Engine::SetUpInjection(world);
    // The repository takes a PreferenceStore as its dependency, so the store is bound before
    // Resolve builds the repository. Being in memory, it keeps the values inside the test.
    project.BindInstance<Engine::PreferenceStore>(store);
    project.Bind<Core::GameDataRepository>().AsSingle<Engine::PreferenceStore>();
    data = &project.Resolve<Core::GameDataRepository>();
    world.RegisterScene(0, "Counters", [this](Engine::Scene& scene) {
      keysObject = &scene.CreateUnbornObject("Keys");
      std::vector<Engine::Ref<Engine::Image>> images;
      for (int i = 0; i < 4; ++i) {
        // The same four images go into places, which the tests read, and into the counter's
        // content, in the same order, so index i means the same place in both.
        places.push_back(
            &keysObject->CreateChild("KeysImages" + std::to_string(i)).AddComponent<Engine::Image>());
        images.emplace_back(places.back());
      }
      keysObject->AddComponent<KeysCounter>().SetContent({Held, Missing, std::move(images)});
      moneyObject = &scene.CreateUnbornObject("Money");
      money = &moneyObject->AddComponent<Engine::Text>();
      moneyObject->AddComponent<MoneyText>().SetContent({money});
    });
    // Set before the scene loads, so the displays must pick up values that changed before they
    // existed.
    data->Keys.SetValue(2);
    data->Money.SetValue(120);
    world.LoadSceneNow(0);
  }
  // A place is true just when it shows the Held sprite; Missing and a test's marker both read as
  // false.
  std::vector<bool> HeldPlaces() const {
    std::vector<bool> held;
    for (const Engine::Image* image : places) held.push_back(image->GetSprite() == Held);
    return held;
  }
};

TEST_F(CountersTest, TheyShowTheDataFromTheStartAndFollowEachChange) {
  EXPECT_EQ(HeldPlaces(), (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(money->GetText(), "120");
  data->Keys.SetValue(3);
  // The largest 32-bit int must appear with its ten digits whole, without grouping or shortening.
  data->Money.SetValue(2147483647);
  // The same frame: no frame has run since.
  EXPECT_EQ(HeldPlaces(), (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(money->GetText(), "2147483647");
  // Dropping from 3 to 0 shows that places are emptied again, not just filled.
  data->Keys.SetValue(0);
  EXPECT_EQ(HeldPlaces(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(CountersTest, HiddenTheyIgnoreChangesAndCatchUpWhenShownAgain) {
  keysObject->SetActive(false);
  moneyObject->SetActive(false);
  // The displays would not write these markers themselves, so an update while hidden would replace
  // them and be noticed.
  places[0]->SetSprite(Engine::Sprite{"marker"});
  money->SetText("marker");
  data->Keys.SetValue(1);
  data->Money.SetValue(5);
  EXPECT_EQ(places[0]->GetSprite(), Engine::Sprite{"marker"});
  EXPECT_EQ(money->GetText(), "marker");
  // Activation alone must refresh the displays, as no value changes and no frame runs after it.
  keysObject->SetActive(true);
  moneyObject->SetActive(true);
  EXPECT_EQ(HeldPlaces(), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(money->GetText(), "5");
}

TEST(TutorialArrow, BobsBackwardsAndIsHomeEveryTwoSeconds) {
  Engine::World world;
  Engine::SceneObject& parent = world.ActiveScene().CreateObject("Hint");
  // Turned right: the parent's backwards is world -x.
  parent.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  Engine::SceneObject& arrow = world.ActiveScene().CreateObject("Arrow", &parent);
  arrow.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  arrow.AddComponent<TutorialArrow>();
  const Engine::Vector3 home = arrow.GetTransform().Position();
  // Rounding keeps a float quotient that falls just under a whole number from losing a frame: 1 s
  // is 50 frames of 0.02 s.
  const auto run = [&](float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.02f)); ++i) world.RunFrame(0.02f);
  };
  run(0.02f);  // the first frame builds the sequence, which moves from the next frame on
  // After 1 s the arrow is at its far point, 0.7 backwards. That is local -z, which the parent's
  // 90 degree yaw turns into world -x.
  run(1.0f);
  Engine::ExpectNear(arrow.GetTransform().Position(), home + Engine::Vector3(-0.7f, 0.0f, 0.0f), 1e-3f);
  run(1.0f);
  Engine::ExpectNear(arrow.GetTransform().Position(), home, 1e-3f);
  // This makes 5 s of motion, two and a half rounds, so the arrow is out again. Drift that built
  // up from round to round would show here.
  run(3.0f);
  Engine::ExpectNear(arrow.GetTransform().Position(), home + Engine::Vector3(-0.7f, 0.0f, 0.0f), 1e-3f);
  run(1.0f);
  Engine::ExpectNear(arrow.GetTransform().Position(), home, 1e-3f);
  // Destroyed, its tween goes with it.
  world.Destroy(arrow);
  // Frames run on after the destruction, when a tween left behind would still reach for the
  // arrow's transform.
  run(0.1f);
}

}  // namespace
}  // namespace Tolvane::UI
