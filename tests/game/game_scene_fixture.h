/*
 * Builds a scene for controller tests and keeps pointers into it. `SetUp` binds the recording
 * store and the game data in the project container, then loads scene 0, whose builder `Build`
 * makes the screens, the controller and the name display and passes them to the installer. Levels
 * come later, from the `MiniLevel` templates, when a test asks the controller for one.
 * `CurrentLevel`, `Player` and `Bot` look the level up on each call and need one to exist; a
 * reference taken before a new level is created still leads to the old one.
 */
#pragma once
// The least game scene the game controller and the screen stack work in: the real installers,
// controller and screen stack, screens that only count how often they are shown, and level
// templates with one player and one bot. Driven through the real frame loop.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/di/injection_setup.h"
#include "engine/di/injector.h"
#include "game/core/camera_switcher.h"
#include "game/core/game_data_repository.h"
#include "game/core/level_config.h"
#include "game/core/level_data_repository.h"
#include "game/core/player_input.h"
#include "game/flow/game_controller.h"
#include "game/flow/game_installer.h"
#include "game/flow/level_installer.h"
#include "game/ui/base_screen.h"
#include "game/ui/screens_controller.h"
#include "game/ui/units_info_ui_display.h"
#include "game/units/bot.h"
#include "game/units/level.h"
#include "game/units/player.h"
#include "game/units/unit_muscles_resizer.h"
#include "tests/game/recording_preference_store.h"

namespace Tolvane::Testing {

using UI::ScreenType;

// A screen that records each Show.
class StubScreen : public UI::BaseScreen {
 public:
  explicit StubScreen(ScreenType type) : _type(type) {}
  ScreenType Type() const override { return _type; }
  // The base does its own work first, so the stub still behaves as a real screen towards the
  // stack; the count comes on top.
  void Show() override {
    BaseScreen::Show();
    ++shows;
  }
  int shows = 0;

 private:
  ScreenType _type;
};

// Listens to its level like a unit does and notes the player's weight when the race starts.
class StartWatcher : public Engine::Component {
 public:
  void Inject(Engine::Injector& in) override { in.Field(_level); }
  void OnCreate() override {
    // Uses `_level`, so injection has to be done before `OnCreate` runs.
    _started = _level->Started.Connect([this] {
      // The player is looked up when the signal comes, by climbing to the level and searching down
      // from its root, so the watcher needs no link to it and can sit anywhere below the level.
      auto* player = GetSceneObject()
                         .GetComponentInParent<Units::Level>()
                         ->GetSceneObject()
                         .GetComponentInChildren<Units::Player>();
      weightAtStart = player ? player->Weight() : -1.0f;
    });
  }
  // Stays at -1 until the race starts, and is set to -1 again if there is no player. The tests
  // expect weights of 0 and 0.5, so neither can be mistaken for it.
  float weightAtStart = -1.0f;

 private:
  Units::Level* _level = nullptr;
  Engine::Connection _started;
};

// Returns a recipe, not a level: the function runs once per instance on a new root, so two levels
// made from one template share no objects. The name is what the tests compare with the name of the
// level's root.
inline Engine::Template MiniLevel(std::string name) {
  return {
      std::move(name), [](Engine::SceneObject& root) {
        auto& level = root.AddComponent<Units::Level>();
        Core::CameraSwitcher::Content cameras;
        // Holds the addresses of the six fields in `cameras`, so assigning through a slot in the
        // loop fills that struct. `SetContent` must therefore come after the loop.
        std::vector<Engine::Ref<Engine::VirtualCamera>*> slots{&cameras.playerVC,   &cameras.rouletteVC,
                                                               &cameras.throneVC,   &cameras.blueBotVC,
                                                               &cameras.greenBotVC, &cameras.purpleBotVC};
        for (std::size_t i = 0; i < slots.size(); ++i) {
          *slots[i] = &root.CreateChild("Camera" + std::to_string(i)).AddComponent<Engine::VirtualCamera>();
        }
        auto& switcher = root.AddComponent<Core::CameraSwitcher>();
        switcher.SetContent(cameras);
        Engine::SceneObject& player = root.CreateChild("Player");
        player.AddComponent<Units::Player>().SetContent({Core::UnitColor::Red, {}});
        player.AddComponent<Units::UnitMusclesResizer>();
        Engine::SceneObject& bot = root.CreateChild("BlueBot");
        bot.AddComponent<Units::Bot>().SetContent({Core::UnitColor::Blue});
        bot.AddComponent<Units::UnitMusclesResizer>();
        root.CreateChild("Watcher").AddComponent<StartWatcher>();
        // Added last, when the level and the switcher it points to exist. Each instance gets its
        // own config with default values.
        root.AddComponent<Flow::LevelInstaller>().SetContent(
            {&level, &switcher, std::make_shared<Core::LevelConfig>()});
      }};
}

struct GameSceneFixture : ::testing::Test {
  static constexpr float Frame = 1.0f / 60.0f;

  // Members are destroyed in reverse order, so the store outlives the world whose container refers
  // to it. Keep it above `world`.
  RecordingPreferenceStore store;
  Engine::World world;
  std::vector<Engine::Template> levels{MiniLevel("L1"), MiniLevel("L2"), MiniLevel("L3")};

  // Null until `SetUp` has run. The pointers into the scene are written by `Build`, so loading the
  // scene again replaces them.
  Core::GameDataRepository* data = nullptr;
  Flow::GameController* controller = nullptr;
  UI::ScreensController* screens = nullptr;
  UI::UnitsInfoUIDisplay* names = nullptr;
  std::vector<StubScreen*> stubs;

  void SetUp() override {
    Engine::Container& project = Engine::SetUpInjection(world);
    // The store is bound before the repository is resolved, because the repository takes it as its
    // dependency.
    project.BindInstance<Engine::PreferenceStore>(store);
    project.Bind<Core::GameDataRepository>().AsSingle<Engine::PreferenceStore>();
    data = &project.Resolve<Core::GameDataRepository>();
    world.RegisterScene(0, "Game", [this](Engine::Scene& scene) { Build(scene); });
    world.LoadSceneNow(0);
    Frames(1);
  }

  void Build(Engine::Scene& scene) {
    // `Screen` uses the type as an index. Stubs left from an earlier load would shift the new ones
    // and leave dead pointers at the front.
    stubs.clear();
    Engine::SceneObject& root = scene.CreateUnbornObject("Root");
    auto& camera = root.CreateChild("Camera").AddComponent<Engine::Camera>();
    auto& input = root.CreateChild("TouchArea").AddComponent<Core::PlayerInput>();
    std::vector<Engine::Ref<UI::BaseScreen>> list;
    // Relies on the screen types being numbered from 0 without gaps and on `Pause` being the last.
    // A type added after it would get no stub, and `Screen` would read past the end.
    for (int t = 0; t <= static_cast<int>(ScreenType::Pause); ++t) {
      const auto type = static_cast<ScreenType>(t);
      auto& stub = root.CreateChild(std::string(ToString(type))).AddComponent<StubScreen>(type);
      stubs.push_back(&stub);
      list.emplace_back(&stub);
    }
    screens = &root.CreateChild("Screens").AddComponent<UI::ScreensController>();
    screens->SetContent({std::move(list), {}});
    names = &root.CreateChild("Names").AddComponent<UI::UnitsInfoUIDisplay>();
    controller = &root.CreateChild("GameController").AddComponent<Flow::GameController>();
    controller->SetContent({levels});
    root.AddComponent<Flow::GameInstaller>().SetContent({&input, controller, &camera, screens, names});
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.RunFrame(Frame);
  }
  StubScreen& Screen(ScreenType type) { return *stubs[static_cast<std::size_t>(type)]; }
  Units::Level& CurrentLevel() { return *controller->CurrentLevel(); }
  Units::Player& Player() {
    return *CurrentLevel().GetSceneObject().GetComponentInChildren<Units::Player>();
  }
  // Finds the bot as the first unit that isn't a player; `MiniLevel` puts exactly one in. The
  // exception fails the test if a level has none.
  Units::BaseUnit& Bot() {
    for (auto* unit :
         CurrentLevel().GetSceneObject().GetComponentsInChildren<Units::BaseUnit>()) {
      if (!dynamic_cast<Units::Player*>(unit)) return *unit;
    }
    throw std::runtime_error("no bot");
  }
  // Resolved from the active scene on each call, so after a reload it gives the new scene's
  // counters.
  Core::LevelDataRepository& LevelData() {
    return world.ActiveScene().GetContainer()->Resolve<Core::LevelDataRepository>();
  }
};

}  // namespace Tolvane::Testing
