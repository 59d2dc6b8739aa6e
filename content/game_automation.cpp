#include "content/game_automation.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/di/injection_setup.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/core/game_controller.h"
#include "game/core/game_data_repository.h"
#include "game/core/level.h"
#include "game/core/level_data_repository.h"
#include "game/shop/shop_screen.h"
#include "game/shop/shop_screen_slot.h"
#include "game/ui/loot_box_screen.h"
#include "game/ui/loot_box_slot.h"
#include "game/ui/screen_blackout.h"
#include "game/ui/screens_controller.h"
#include "game/units/autopilot.h"
#include "game/units/player.h"

namespace Tolvane::Content {
namespace {

using InteractableObjects::Units::Autopilot;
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

// Where the keyboard focus is, and whether its frame shows.
json Focus(Engine::World& world) {
  auto* ui = world.TryGet<Engine::UISystem>();
  const Engine::SceneObject* control = ui ? ui->SelectedControl() : nullptr;
  return {{"control", control ? json(control->Name()) : json(nullptr)}, {"shown", ui && ui->IsFocusShown()}};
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

json LootBox(const Engine::World& world) {
  const auto* screen = world.FindFirst<UI::Systems::Screens::LootBox::LootBoxScreen>();
  if (!screen || !screen->IsShown()) return nullptr;
  json slots = json::array();
  for (const auto& slot : screen->GetContent().slots) {
    if (slot) slots.push_back({{"open", !slot->OverlayShowed()}, {"text", slot->Text()}});
  }
  const auto& rv = screen->GetContent().rvButton;
  return {{"slots", slots}, {"rewardButton", rv && rv->GetSceneObject().ActiveInHierarchy()}};
}

json Shop(const Engine::World& world) {
  using UI::Systems::Screens::Shop::ShopScreen;
  const auto* screen = world.FindFirst<ShopScreen>();
  if (!screen) return nullptr;
  const auto price = screen->NextPrice();
  json equipped = nullptr;
  const auto& slots = screen->GetContent().slots;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i] && slots[i]->IsActive() && slots[i]->GetSceneObject().ActiveInHierarchy()) equipped = i;
  }
  return {{"tab", screen->CurrentTab() == ShopScreen::Tab::Skins ? "Skins" : "Items"},
          {"buyPrice", price ? json(*price) : json(nullptr)},
          {"equippedSlot", equipped}};
}

json AutopilotState(Engine::World& world) {
  // Between races there is no runner to carry it, yet it is still switched on.
  const Autopilot* pilot = world.FindFirst<Autopilot>();
  if (!pilot) {
    Engine::Container* project = Engine::ProjectContainer(world);
    const auto* settings = project ? project->TryResolve<Autopilot::Settings>() : nullptr;
    if (!settings) return nullptr;
    return {{"skill", settings->skill},
            {"goal", std::string(Autopilot::ToString(Autopilot::Goal::Idle))},
            {"target", nullptr}};
  }
  const auto target = pilot->Target();
  return {{"skill", pilot->Skill()},
          {"goal", std::string(Autopilot::ToString(pilot->CurrentGoal()))},
          {"target", target ? json{target->x, target->y, target->z} : json(nullptr)}};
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
          {"focus", Focus(world)},
          {"blackout", {{"covered", blackout != nullptr && blackout->IsCovering()}}},
          {"game", Game(world)},
          {"level", LevelState(world)},
          {"units", Units(world)},
          {"autopilot", AutopilotState(world)},
          {"lootBox", LootBox(world)},
          {"shop", Shop(world)}};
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
