#pragma once
// What scripts and tests read of the running game, and the one shortcut they may take.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class World;
}

namespace Tolvane::Flow {
class GameController;
}  // namespace Tolvane::Flow

namespace Tolvane::Content {

// The highest level `StartGame` takes: far past the last listed one, which the game comes round to.
inline constexpr int MaxStartLevel = 1000000;

// Loads the game as LoadGame does; with `level`, the save record is at that level first (so the
// saved game goes on from there). Returns the save record the game starts from, as the JSON text
// it saves: what a recording keeps to start the same run again.
std::string StartGame(Engine::World& world, std::optional<int> level);

// The game's state as scripts read it: frame, time, scene, screens {stack, shown} (bottom first),
// blackout {covered}, game (the save record's members as the record writes them), level (null
// without a level object, else number, template, running, finished, completed, completedPlatforms,
// earnedMoney, multiplier), units (colour, player, state, weight, specialWeight, position,
// active), autopilot (null when it is off, else skill, goal "collect", "barricade", "finish" or
// "idle", and target [x, y, z] or null), lootBox (null unless shown, else slots: for each slot
// whether it is open and its caption, and rewardButton: whether the reward button shows) and shop
// (null outside the shop scene, else tab "Skins" or "Items", buyPrice (null when all is owned) and
// equippedSlot, the index of the framed slot or null), race (paused: the clock held by the pause
// menu, pauseButton: whether it can be pressed now, earnings: the "+N" as shown, captionAlpha: the
// level caption's fade, progress: per runner its colour, player and 0..1 along the track, the
// player last), hints (shown: the first race's hint on screen or null, seen: those already
// shown), preferences (music, raceFinished: kept beside the save record) and settings (Colours
// "Standard" or "ColourBlind", Language, Music, Effects, FrameRate 30 or 60, ReducedFlashes).
nlohmann::json DumpState(Engine::World& world);

// A hash of what makes one run of the game the same as another: the state above but for the
// autopilot (which is input, and absent when a recording is replayed). Numbers are hashed by
// their bits, so two runs agree only when every position, weight and time agrees exactly.
std::uint64_t StateHash(Engine::World& world);

// Whether the current level has been completed (the race is over, won or lost).
bool IsLevelCompleted(Engine::World& world);
// The same, for a game controller already found (null: no level).
bool IsLevelCompleted(const Flow::GameController* controller);

// Completes the current level with its player ("player") or its first bot ("bot"). Returns what
// stopped it (no level running, an unknown `who`), or an empty string.
std::string CompleteLevel(Engine::World& world, std::string_view who);

}  // namespace Tolvane::Content
