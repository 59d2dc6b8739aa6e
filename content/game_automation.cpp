#include "content/game_automation.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/di/injection_setup.h"
#include "game/core/game_controller.h"
#include "game/core/game_data_repository.h"
#include "game/core/level.h"
#include "game/core/level_data_repository.h"
#include "game/ui/screen_blackout.h"
#include "game/ui/screens_controller.h"
#include "game/units/player.h"

namespace Tolvane::Content {
namespace {

using InteractableObjects::Units::BaseUnit;
using InteractableObjects::Units::Player;
using nlohmann::json;

json ColorOrNull(const BaseUnit* unit) {
  return unit ? json(std::string(ToString(unit->Color()))) : json(nullptr);
}

json ScreenNames(const std::vector<UI::Systems::Screens::ScreenType>& types) {
  json names = json::array();
  for (const auto type : types) names.push_back(std::string(ToString(type)));
  return names;
}

json Screens(const Engine::World& world) {
  const auto* controller = world.FindFirst<UI::Systems::Screens::ScreensController>();
  if (!controller) return {{"stack", json::array()}, {"shown", json::array()}};
  return {{"stack", ScreenNames(controller->Stack())}, {"shown", ScreenNames(controller->ShownScreens())}};
}

json Game(Engine::World& world) {
  Engine::Container* project = Engine::ProjectContainer(world);
  auto* data = project ? project->TryResolve<CoreLogic::GameDataRepository>() : nullptr;
  if (!data) return nullptr;
  return json::parse(CoreLogic::ToJson(data->ToSaveData()));
}

json LevelState(Engine::World& world) {
  const auto* controller = world.FindFirst<CoreLogic::GameController>();
  const CoreLogic::Level* level = controller ? controller->CurrentLevel() : nullptr;
  if (!level || level->GetSceneObject().IsDestroyPending()) return nullptr;
  json state = {{"number", controller->CurrentLevelNumber()},
                {"template", level->GetSceneObject().Name()},
                {"running", level->IsRunning()},
                {"finished", ColorOrNull(level->FinishedUnit())},
                {"completed", ColorOrNull(level->CompletedUnit())}};
  Engine::Container* scope = world.ActiveScene().GetContainer();
  const auto* counters = scope ? scope->TryResolve<CoreLogic::LevelDataRepository>() : nullptr;
  state["completedPlatforms"] = counters ? counters->CompletedPlatformsCount : 0;
  state["earnedMoney"] = counters ? counters->EarnedMoney : 0;
  state["multiplier"] = counters ? counters->Multiplier : 0;
  return state;
}

json Units(const Engine::World& world) {
  json units = json::array();
  for (const BaseUnit* unit : world.FindAll<BaseUnit>()) {
    const auto* player = dynamic_cast<const Player*>(unit);
    const auto p = unit->GetSceneObject().GetTransform().Position();
    units.push_back({{"color", std::string(ToString(unit->Color()))},
                     {"player", player != nullptr},
                     {"state", std::string(ToString(unit->State()))},
                     {"weight", unit->Weight()},
                     {"specialWeight", player ? player->SpecialWeight() : 0.0f},
                     {"position", {p.x, p.y, p.z}},
                     {"active", unit->IsActive()}});
  }
  return units;
}

// The level's player, or its first bot, in the order the level made them.
BaseUnit* FindUnit(CoreLogic::Level& level, bool player) {
  for (BaseUnit* unit : level.GetSceneObject().GetComponentsInChildren<BaseUnit>()) {
    if ((dynamic_cast<Player*>(unit) != nullptr) == player) return unit;
  }
  return nullptr;
}

}  // namespace

json DumpState(Engine::World& world) {
  const auto* blackout = world.FindFirst<UI::ScreenBlackout>();
  return {{"frame", world.GetTime().FrameCount()},
          {"time", world.GetTime().GameTime()},
          {"scene", world.ActiveScene().Name()},
          {"screens", Screens(world)},
          {"blackout", {{"covered", blackout != nullptr && blackout->IsCovering()}}},
          {"game", Game(world)},
          {"level", LevelState(world)},
          {"units", Units(world)}};
}

std::string CompleteLevel(Engine::World& world, std::string_view who) {
  const bool player = who == "player";
  if (!player && who != "bot") return "complete: unknown unit '" + std::string(who) + "' (player or bot)";
  auto* controller = world.FindFirst<CoreLogic::GameController>();
  CoreLogic::Level* level = controller ? controller->CurrentLevel() : nullptr;
  if (!level || !level->IsRunning() || !level->GetSceneObject().ActiveInHierarchy()) {
    return "complete: no level is running";
  }
  BaseUnit* unit = FindUnit(*level, player);
  if (!unit) return std::string("complete: the level has no ") + (player ? "player" : "bot");
  level->CompleteBy(unit);
  return {};
}

}  // namespace Tolvane::Content
