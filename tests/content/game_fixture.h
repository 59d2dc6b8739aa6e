#pragma once
// The whole game as the program starts it, over a preference store in memory, driven headless
// through the real frame loop and the UI system's input queue, as a finger would.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "content/game_automation.h"
#include "content/game_content.h"
#include "content/test_level.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/di/injection_setup.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "game/core/game_data_repository.h"
#include "game/core/level_data_repository.h"
#include "game/flow/game_controller.h"
#include "tests/game/recording_preference_store.h"

namespace Tolvane::Testing {

struct GameFixture : ::testing::Test {
  static constexpr float Frame = 1.0f / 60.0f;

  RecordingPreferenceStore store;
  Engine::World world;
  Engine::UISystem& ui = world.Get<Engine::UISystem>();

  // Loads the game over whatever the store holds now.
  void Start() {
    Engine::Container& project = Engine::SetUpInjection(world);
    project.BindInstance<Engine::PreferenceStore>(store);
    Content::LoadGame(world);
    Frames(2);
  }
  void SetUp() override {
    if (!DelayStart()) Start();
  }
  virtual bool DelayStart() const { return false; }

  // The game plays the test level (two platforms holding every kind of barricade) instead of
  // the shipped levels, for tests about that level's pieces.
  void PlayTestLevel() {
    auto* controller = world.FindFirst<Flow::GameController>();
    ASSERT_NE(controller, nullptr);
    controller->SetContent({{Content::TestLevelTemplate()}});
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.RunFrame(Frame);
  }
  void Seconds(double seconds) {
    const double end = world.GetTime().GameTime() + seconds - 1e-6;
    while (world.GetTime().GameTime() < end) world.RunFrame(Frame);
  }
  Core::GameDataRepository& Data() {
    return Engine::ProjectContainer(world)->Resolve<Core::GameDataRepository>();
  }
  Core::LevelDataRepository& LevelData() {
    return world.ActiveScene().GetContainer()->Resolve<Core::LevelDataRepository>();
  }
  nlohmann::json Dump() { return Content::DumpState(world); }
  nlohmann::json Stack() { return Dump()["screens"]["stack"]; }
  nlohmann::json Shown() { return Dump()["screens"]["shown"]; }

  // The visible object of that name in the active scene.
  Engine::SceneObject& Visible(std::string_view name) {
    for (const auto& object : world.ActiveScene().Objects()) {
      if (object->Name() == name && object->ActiveInHierarchy() && !object->IsDestroyPending())
        return *object;
    }
    throw std::runtime_error("nothing visible is named " + std::string(name));
  }
  Engine::Vector2 CentreOf(std::string_view name) {
    return Visible(name).GetComponent<Engine::UIRect>()->ScreenRect().Center();
  }
  void TapAt(Engine::Vector2 at) {
    ui.GetInputQueue().Push(Engine::PointerDown{0, at});
    ui.GetInputQueue().Push(Engine::PointerUp{0, at});
    Frames(1);
  }
  void Tap(std::string_view name) { TapAt(CentreOf(name)); }
  void Type(std::string text) {
    ui.GetInputQueue().Push(Engine::TextTyped{std::move(text)});
    Frames(1);
  }
  std::string TextOf(std::string_view name) { return Visible(name).GetComponent<Engine::Text>()->GetText(); }
  nlohmann::json LastSave() const { return nlohmann::json::parse(store.saves.at(store.saves.size() - 1)); }
};

}  // namespace Tolvane::Testing
