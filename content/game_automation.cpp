/*
 * Starts the game, reports its state as one JSON object, reduces that state to a 64-bit hash, and
 * can end the running level on request. StartGame installs the game, settles the starting level in
 * the record and loads the game scene; from then on the other functions have objects to find.
 * DumpState gathers its sections from the small readers in the anonymous namespace, which look
 * things up afresh in the world or its containers and fall back to null, zero or empty values when
 * something is absent. StateHash walks that same dump, so changing what a hashed section reports
 * changes the hashes too.
 */
#include "content/game_automation.h"

#include <algorithm>
#include <cstring>

#include "content/game_content.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/di/container.h"
#include "engine/di/injection_setup.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/autopilot/autopilot.h"
#include "game/core/feedback_service.h"
#include "game/core/game_data_repository.h"
#include "game/core/game_texts.h"
#include "game/core/level_data_repository.h"
#include "game/core/player_preferences.h"
#include "game/core/scenes_loader.h"
#include "game/flow/game_controller.h"
#include "game/shop/shop_screen.h"
#include "game/shop/shop_screen_slot.h"
#include "game/ui/loot_box_screen.h"
#include "game/ui/loot_box_slot.h"
#include "game/ui/notice.h"
#include "game/ui/race_hints.h"
#include "game/ui/race_hud.h"
#include "game/ui/race_progress_bar.h"
#include "game/ui/screen_blackout.h"
#include "game/ui/screens_controller.h"
#include "game/units/level.h"
#include "game/units/player.h"

namespace Tolvane::Content {
namespace {

using Autopilot::Autopilot;
using Units::BaseUnit;
using Units::Player;
using nlohmann::json;

json ColorOrNull(const BaseUnit* unit) {
  // Both branches are wrapped in json because a conditional needs one type, and a string and
  // nullptr share none.
  return unit ? json(std::string(ToString(unit->Color()))) : json(nullptr);
}

json ScreenNames(const std::vector<UI::ScreenType>& types) {
  json names = json::array();
  for (const auto type : types) names.push_back(std::string(ToString(type)));
  return names;
}

json Screens(const Engine::World& world) {
  const auto* controller = world.FindFirst<UI::ScreensController>();
  // Without a controller the two keys stay, with empty arrays, so a reader of the dump can index
  // them without a null check.
  if (!controller) return {{"stack", json::array()}, {"shown", json::array()}};
  return {{"stack", ScreenNames(controller->Stack())}, {"shown", ScreenNames(controller->ShownScreens())}};
}

// Where the keyboard focus is, and whether its frame shows.
json Focus(Engine::World& world) {
  auto* ui = world.TryGet<Engine::UISystem>();
  const Engine::SceneObject* control = ui ? ui->SelectedControl() : nullptr;
  return {{"control", control ? json(control->Name()) : json(nullptr)}, {"shown", ui && ui->IsFocusShown()}};
}

// The short message over the screens, while one is up.
json NoticeShown(const Engine::World& world) {
  const auto* notice = world.FindFirst<UI::Notice>();
  const std::string shown = notice ? notice->Shown() : std::string();
  // An empty message counts as no notice, so a missing Notice and one with nothing to say both
  // give null.
  return shown.empty() ? json(nullptr) : json(shown);
}

json Game(Engine::World& world) {
  Engine::Container* project = Engine::ProjectContainer(world);
  auto* data = project ? project->TryResolve<Core::GameDataRepository>() : nullptr;
  if (!data) return nullptr;
  // Goes through the save text and back, so this section has the same shape as the record
  // StartGame returns.
  return json::parse(Core::ToJson(data->ToSaveData()));
}

json LevelState(Engine::World& world) {
  const auto* controller = world.FindFirst<Flow::GameController>();
  const Units::Level* level = controller ? controller->CurrentLevel() : nullptr;
  // The controller can still point at a level already marked for destruction; that one is reported
  // as no level.
  if (!level || level->GetSceneObject().IsDestroyPending()) return nullptr;
  json state = {{"number", controller->CurrentLevelNumber()},
                {"template", level->GetSceneObject().Name()},
                {"running", level->IsRunning()},
                {"finished", ColorOrNull(level->FinishedUnit())},
                {"completed", ColorOrNull(level->CompletedUnit())}};
  // These counters are resolved from the active scene's container, not the project's as in the
  // other readers. With no scene container, or none registered there, all three read 0, so a
  // multiplier of 0 can simply mean no counters.
  Engine::Container* scope = world.ActiveScene().GetContainer();
  const auto* counters = scope ? scope->TryResolve<Core::LevelDataRepository>() : nullptr;
  state["completedPlatforms"] = counters ? counters->CompletedPlatformsCount : 0;
  state["earnedMoney"] = counters ? counters->EarnedMoney : 0;
  state["multiplier"] = counters ? counters->Multiplier : 0;
  return state;
}

json Units(const Engine::World& world) {
  json units = json::array();
  // The array keeps the order FindAll gives, and the hash depends on it: the same units listed in
  // another order feed it different bytes.
  for (const BaseUnit* unit : world.FindAll<BaseUnit>()) {
    const auto* player = dynamic_cast<const Player*>(unit);  // for its special weight
    const auto p = unit->GetSceneObject().GetTransform().Position();
    // The library makes an object of a braced list only when all its elements are pairs that start
    // with a string. That is why the outer braces give an object while the three bare coordinates
    // of the position give an array.
    units.push_back({{"color", std::string(ToString(unit->Color()))},
                     {"player", unit->IsPlayer()},
                     {"state", std::string(ToString(unit->State()))},
                     {"weight", unit->Weight()},
                     {"specialWeight", player ? player->SpecialWeight() : 0.0f},
                     {"position", {p.x, p.y, p.z}},
                     {"active", unit->IsActive()}});
  }
  return units;
}

json LootBox(const Engine::World& world) {
  const auto* screen = world.FindFirst<UI::LootBoxScreen>();
  if (!screen || !screen->IsShown()) return nullptr;
  json slots = json::array();
  for (const auto& slot : screen->GetContent().slots) {
    // Null slots are skipped, so a place in this array need not be the slot's index on the screen.
    // A slot counts as open once its overlay is gone.
    if (slot) slots.push_back({{"open", !slot->OverlayShowed()}, {"text", slot->Text()}});
  }
  const auto& rv = screen->GetContent().rvButton;
  return {{"slots", slots}, {"rewardButton", rv && rv->GetSceneObject().ActiveInHierarchy()}};
}

json Shop(const Engine::World& world) {
  using Shop::ShopScreen;
  const auto* screen = world.FindFirst<ShopScreen>();
  // Unlike the loot box, the shop is not asked whether it is shown; finding the screen is enough
  // to report it.
  if (!screen) return nullptr;
  const auto price = screen->NextPrice();
  json equipped = nullptr;
  const auto& slots = screen->GetContent().slots;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    // The index counts from 0 and includes null slots. The loop does not stop at a match, so if
    // slots 0 and 2 both pass, 2 is reported; with no match it stays null.
    if (slots[i] && slots[i]->IsActive() && slots[i]->GetSceneObject().ActiveInHierarchy()) equipped = i;
  }
  // Whether the price shows as one the money covers (null with nothing left to buy).
  const Engine::SceneObject* unavailable = screen->GetContent().buyButtonUnavailable.Get();
  // With a price but no such object set, the price reads as affordable.
  const json affordable = price ? json(!(unavailable && unavailable->ActiveInHierarchy())) : json(nullptr);
  return {{"tab", screen->CurrentTab() == ShopScreen::Tab::Skins ? "Skins" : "Items"},
          {"buyPrice", price ? json(*price) : json(nullptr)},
          {"buyAffordable", affordable},
          {"equippedSlot", equipped}};
}

json AutopilotState(Engine::World& world) {
  // Between races there is no runner to carry it, yet it is still switched on.
  const Autopilot* pilot = world.FindFirst<Autopilot>();
  if (!pilot) {
    Engine::Container* project = Engine::ProjectContainer(world);
    const auto* settings = project ? project->TryResolve<Autopilot::Settings>() : nullptr;
    if (!settings) return nullptr;
    // Gives the same three keys as a live pilot, with the skill taken from the settings, the goal
    // idle and no target.
    return {{"skill", settings->skill},
            {"goal", std::string(Autopilot::ToString(Autopilot::Goal::Idle))},
            {"target", nullptr}};
  }
  const auto target = pilot->Target();
  return {{"skill", pilot->Skill()},
          {"goal", std::string(Autopilot::ToString(pilot->CurrentGoal()))},
          {"target", target ? json{target->x, target->y, target->z} : json(nullptr)}};
}

// The race screen: whether the clock is held, whether the pause button can be pressed, the
// earnings beside the money counter as they stand, and each runner's marker on the progress bar.
json Race(Engine::World& world) {
  const auto* hud = world.FindFirst<UI::RaceHud>();
  const auto* bar = world.FindFirst<UI::RaceProgressBar>();
  json progress = json::array();
  if (bar) {
    for (const auto& entry : bar->Entries()) {
      progress.push_back({{"color", std::string(ToString(entry.color))},
                          {"player", entry.player},
                          {"progress", entry.progress}});
    }
  }
  // The pause state comes from the world and holds without a HUD. The HUD's own values then fall
  // back to no pause button, 0 earnings and a caption alpha of 1, the progress list being filled
  // from the bar separately.
  return {{"paused", world.GameTimeHeld()},
          {"pauseButton", hud != nullptr && hud->PauseAvailable()},
          {"earnings", hud ? hud->ShownEarnings() : 0},
          {"captionAlpha", hud ? hud->CaptionAlpha() : 1.0f},
          {"progress", std::move(progress)}};
}

json Hints(Engine::World& world) {
  const auto* hints = world.FindFirst<UI::RaceHints>();
  Engine::Container* project = Engine::ProjectContainer(world);
  const auto* preferences = project ? project->TryResolve<Core::PlayerPreferences>() : nullptr;
  // A missing hints component and one with no hint up both end as nullopt, hence null in the dump.
  const auto shown = hints ? hints->Shown() : std::nullopt;
  return {{"shown", shown ? json(std::string(ToString(*shown))) : json(nullptr)},
          {"seen", preferences ? json(preferences->SeenHints()) : json::array()}};
}

json Preferences(Engine::World& world) {
  Engine::Container* project = Engine::ProjectContainer(world);
  const auto* preferences = project ? project->TryResolve<Core::PlayerPreferences>() : nullptr;
  // Past this check the project container cannot be null, since the preferences came out of it, so
  // the next lookup needs no test of its own.
  if (!preferences) return nullptr;
  // The language spoken now, whether picked by the player or from the system's locales.
  const auto* texts = project->TryResolve<Core::GameTexts>();
  return {{"music", preferences->Music.Value()},
          {"raceFinished", preferences->RaceFinished()},
          {"language", texts ? json(texts->Language()) : json(nullptr)}};
}

// The player's settings as the settings screen shows them. The effects' switch is the record's
// sound setting; the rest are kept beside the record.
json Settings(Engine::World& world) {
  Engine::Container* project = Engine::ProjectContainer(world);
  const auto* data = project ? project->TryResolve<Core::GameDataRepository>() : nullptr;
  const auto* preferences = project ? project->TryResolve<Core::PlayerPreferences>() : nullptr;
  // Both sources are required, because the effects switch lives in the game data and the rest in
  // the preferences; with either missing the whole section is null.
  if (!data || !preferences) return nullptr;
  // The language spoken now, whether picked by the player or from the system's locales.
  const auto* texts = project->TryResolve<Core::GameTexts>();
  return {{"Colours", std::string(ToString(preferences->Colours.Value()))},
          {"Language", texts ? json(texts->Language()) : json(nullptr)},
          {"Music", preferences->Music.Value()},
          {"Effects", data->SettingsSound.Value()},
          {"FrameRate", preferences->FrameRate.Value()},
          {"ReducedFlashes", preferences->ReducedFlashes.Value()}};
}

// How often each sound was played and each pulse given since the start, every name listed.
json Feedback(Engine::World& world) {
  Engine::Container* project = Engine::ProjectContainer(world);
  const auto* feedback = project ? project->TryResolve<Core::FeedbackService>() : nullptr;
  json sounds = json::object();
  json vibrations = json::object();
  // Walks the enum by index, which relies on its values running from 0 to the count without gaps.
  // Without the service the names are still listed, with 0, so the set of keys stays the same.
  for (std::size_t i = 0; i < Core::SOUND_TYPE_COUNT; ++i) {
    const auto sound = static_cast<Core::SoundType>(i);
    sounds[std::string(ToString(sound))] = feedback ? feedback->TimesPlayed(sound) : 0;
  }
  for (std::size_t i = 0; i < Core::VIBRATION_TYPE_COUNT; ++i) {
    const auto type = static_cast<Core::VibrationType>(i);
    vibrations[std::string(ToString(type))] = feedback ? feedback->TimesVibrated(type) : 0;
  }
  return {{"sounds", std::move(sounds)}, {"vibrations", std::move(vibrations)}};
}

// The level's player, or its first bot, in the order the level made them.
BaseUnit* FindUnit(Units::Level& level, bool player) {
  for (BaseUnit* unit : level.GetSceneObject().GetComponentsInChildren<BaseUnit>()) {
    if (unit->IsPlayer() == player) return unit;
  }
  return nullptr;
}

// FNV-1a over a walk of the state. Members come in the order of their names (the JSON library
// keeps objects sorted), and every value is marked with its kind so that 1, 1.0 and "1" differ.
class StateHasher {
 public:
  // Writes a kind byte, then the value; containers write their size before their contents. The
  // sizes keep nesting apart: [[1],2] and [[1,2]] hold the same numbers, but the first starts as
  // an array of 2 and the second as an array of 1.
  void Add(const json& value) {
    // The byte is the library's own enum value, so hashes can be compared only between builds
    // where that enum is numbered alike.
    AddByte(static_cast<std::uint8_t>(value.type()));
    switch (value.type()) {
      case json::value_t::object:
        AddWord(value.size());
        for (const auto& [name, member] : value.items()) {
          AddText(name);
          Add(member);
        }
        break;
      case json::value_t::array:
        AddWord(value.size());
        for (const json& element : value) Add(element);
        break;
      case json::value_t::string:
        AddText(value.get_ref<const std::string&>());
        break;
      case json::value_t::boolean:
        AddByte(value.get<bool>() ? 1 : 0);
        break;
      case json::value_t::number_integer:
        // A negative number wraps to its two's complement form: -1 becomes 64 one bits. The kind
        // byte keeps it apart from the largest unsigned value, which has the same bits.
        AddWord(static_cast<std::uint64_t>(value.get<std::int64_t>()));
        break;
      case json::value_t::number_unsigned:
        // A value built from an int is stored as signed, while a non-negative integer parsed from
        // text is stored as unsigned. Changing a field's type from int to std::size_t therefore
        // changes the hash even when the number is the same.
        AddWord(value.get<std::uint64_t>());
        break;
      case json::value_t::number_float:
        // Hashes the exact bits with no rounding, so the smallest drift in a position shows, and
        // 0.0 and -0.0 differ although they compare equal.
        AddWord(BitsOf(value.get<double>()));
        break;
      default:
        // Null has no content, so its kind byte alone stands for it.
        break;
    }
  }
  std::uint64_t Value() const { return _hash; }
  // std::bit_cast, which the browser build's library lacks.
  static std::uint64_t BitsOf(double number) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &number, sizeof bits);
    return bits;
  }

 private:
  void AddByte(std::uint8_t byte) {
    // FNV-1a mixes the byte in before multiplying; swapping the two steps gives another hash. The
    // product wraps modulo 2^64, which is well defined for unsigned types.
    _hash ^= byte;
    _hash *= 0x100000001b3ULL;
  }
  void AddWord(std::uint64_t word) {
    // Shifts take the low byte first whatever the machine's byte order: 0x0102 feeds 02, 01 and
    // then six zeros.
    for (int i = 0; i < 8; ++i) AddByte(static_cast<std::uint8_t>(word >> (8 * i)));
  }
  void AddText(const std::string& text) {
    // The length goes first so that neighbouring texts cannot run together: "ab" then "c" differs
    // from "a" then "bc".
    AddWord(text.size());
    for (const char c : text) AddByte(static_cast<std::uint8_t>(c));
  }

  std::uint64_t _hash = 0xcbf29ce484222325ULL;
};

}  // namespace

std::string StartGame(Engine::World& world, std::optional<int> level) {
  // Must come first: the next statement uses the project container without a null check.
  InstallGame(world);
  // The record is made over the preference store when first asked for, before any scene reads it.
  auto& data = Engine::ProjectContainer(world)->Resolve<Core::GameDataRepository>();
  // Out-of-range requests are pulled in, so 0 starts level 1 and anything above MaxStartLevel
  // starts that level. Without a request the record's own level stands.
  if (level) data.Level = std::clamp(*level, 1, MaxStartLevel);
  // Taken after the level is settled and before the scene loads, so the returned text is the
  // record the game starts from, untouched by anything the scene does to it.
  std::string record = Core::ToJson(data.ToSaveData());
  world.LoadSceneNow(Core::ScenesLoader::BuildIndex(Core::ScenesLoader::Scene::Game));
  return record;
}

std::uint64_t StateHash(Engine::World& world) {
  json state = DumpState(world);
  // Runs that differ only in the autopilot's skill, goal or target should hash alike. The frame
  // count and game time stay in, so hashes are comparable only at the same moment of a run.
  state.erase("autopilot");
  StateHasher hasher;
  hasher.Add(state);
  return hasher.Value();
}

json DumpState(Engine::World& world) {
  const auto* blackout = world.FindFirst<UI::ScreenBlackout>();
  // Built once and kept in a local, because its two members are moved out separately into
  // top-level sections below.
  json feedback = Feedback(world);
  return {{"frame", world.GetTime().FrameCount()},
          {"time", world.GetTime().GameTime()},
          {"scene", world.ActiveScene().Name()},
          {"screens", Screens(world)},
          {"focus", Focus(world)},
          {"blackout", {{"covered", blackout != nullptr && blackout->IsCovering()}}},
          {"notice", NoticeShown(world)},
          {"game", Game(world)},
          {"level", LevelState(world)},
          {"units", Units(world)},
          {"autopilot", AutopilotState(world)},
          {"lootBox", LootBox(world)},
          {"shop", Shop(world)},
          {"race", Race(world)},
          {"hints", Hints(world)},
          {"preferences", Preferences(world)},
          {"settings", Settings(world)},
          {"sounds", std::move(feedback["sounds"])},
          {"vibrations", std::move(feedback["vibrations"])}};
}

bool IsLevelCompleted(Engine::World& world) {
  // A world without a controller passes null on, which the pointer overload answers with false.
  return IsLevelCompleted(world.FindFirst<Flow::GameController>());
}

bool IsLevelCompleted(const Flow::GameController* controller) {
  const Units::Level* level = controller ? controller->CurrentLevel() : nullptr;
  // A level awaiting destruction does not count even if it has a completed unit, so a finished
  // level on its way out is not taken for the current one.
  return level && !level->GetSceneObject().IsDestroyPending() && level->CompletedUnit() != nullptr;
}

// Returns an empty string on success and otherwise a message saying why nothing was done.
std::string CompleteLevel(Engine::World& world, std::string_view who) {
  const bool player = who == "player";
  if (!player && who != "bot") return "complete: unknown unit '" + std::string(who) + "' (player or bot)";
  auto* controller = world.FindFirst<Flow::GameController>();
  Units::Level* level = controller ? controller->CurrentLevel() : nullptr;
  // Stricter than the dump, which also describes a level that is not running: here it must be
  // running and active along with its parents.
  if (!level || !level->IsRunning() || !level->GetSceneObject().ActiveInHierarchy()) {
    return "complete: no level is running";
  }
  // With several bots in the level, "bot" picks the first one found among its children.
  BaseUnit* unit = FindUnit(*level, player);
  if (!unit) return std::string("complete: the level has no ") + (player ? "player" : "bot");
  level->CompleteBy(unit);
  return {};
}

}  // namespace Tolvane::Content
