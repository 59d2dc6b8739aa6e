#pragma once
// The player's choices that live beside the save record in the preference store, each under a key
// of its own: the music switch, the language picked, the frame rate, softer flashes, the colour
// palette, which first-race hints have been seen, and whether a race has ever been finished (the
// effects' switch is the record's own sound setting). The save record's format stays as it is;
// these are written through at once, since each changes rarely. A stored value that cannot be read
// counts as never written.
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/preference_store.h"
#include "game/core/colour_palette.h"
#include "game/core/observable_player_prefs_variable.h"

namespace Tolvane::Core {

class GameDataRepository;

class PlayerPreferences {
 public:
  static constexpr char PP_MUSIC_KEY[] = "settings_music";
  static constexpr char PP_HINTS_SEEN_KEY[] = "hints_seen";
  static constexpr char PP_RACE_FINISHED_KEY[] = "race_finished";
  static constexpr char PP_LANGUAGE_KEY[] = "settings_language";
  static constexpr char PP_FRAME_RATE_KEY[] = "settings_frame_rate";
  static constexpr char PP_REDUCED_FLASHES_KEY[] = "settings_reduced_flashes";
  static constexpr char PP_COLOURS_KEY[] = "settings_colours";
  // The frame rates a player may pick: the lower one saves battery.
  static constexpr int LOW_FRAME_RATE = 30;
  static constexpr int HIGH_FRAME_RATE = 60;
  // More names than there are hints; anything past this in a stored list is not ours.
  static constexpr std::size_t MAX_SEEN_HINTS = 32;

  // Every write reaches the store at once.
  ObservablePlayerPrefsVariable<bool> Music{true};
  // LOW_FRAME_RATE or HIGH_FRAME_RATE; SetFrameRate keeps it to those.
  ObservablePlayerPrefsVariable<int> FrameRate{HIGH_FRAME_RATE};
  ObservablePlayerPrefsVariable<bool> ReducedFlashes{false};
  ObservablePlayerPrefsVariable<ColourPalette> Colours{ColourPalette::Standard};

  explicit PlayerPreferences(Engine::PreferenceStore& store);
  // As above; a store that has never held the music switch takes it from the record's sound
  // switch, which silenced the music too before the two were separate.
  PlayerPreferences(Engine::PreferenceStore& store, GameDataRepository& data);
  PlayerPreferences(const PlayerPreferences&) = delete;
  PlayerPreferences& operator=(const PlayerPreferences&) = delete;

  bool HintSeen(std::string_view name) const;
  // Adds the name to the seen list (once) and stores the list.
  void MarkHintSeen(std::string_view name);
  // In the order they were seen.
  const std::vector<std::string>& SeenHints() const { return _seenHints; }

  // The language the player picked, empty when none was (the system's then counts). Stored as
  // given: the texts decide which codes they know.
  const std::string& Language() const { return _language; }
  void SetLanguage(std::string code);

  // Anything but the low rate asks for the high one.
  void SetFrameRate(int framesPerSecond);

  bool RaceFinished() const { return _raceFinished; }
  void MarkRaceFinished();

 private:
  void Load();

  Engine::PreferenceStore& _store;
  std::vector<std::string> _seenHints;
  bool _raceFinished = false;
  std::string _language;
  Engine::Connection _musicChanged;
  Engine::Connection _frameRateChanged;
  Engine::Connection _reducedFlashesChanged;
  Engine::Connection _coloursChanged;
};

}  // namespace Tolvane::Core
