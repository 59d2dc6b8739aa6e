#pragma once
// The player's choices that live beside the save record in the preference store, each under a key
// of its own: the music switch, the language picked, which first-race hints have been seen, and
// whether a race has ever been finished. The save record's format stays as it is; these are written through
// at once, since each changes rarely. A stored value that cannot be read counts as never written.
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/preference_store.h"
#include "game/core/observable_player_prefs_variable.h"

namespace Tolvane::CoreLogic {

class PlayerPreferences {
 public:
  static constexpr char PP_MUSIC_KEY[] = "settings_music";
  static constexpr char PP_HINTS_SEEN_KEY[] = "hints_seen";
  static constexpr char PP_RACE_FINISHED_KEY[] = "race_finished";
  static constexpr char PP_LANGUAGE_KEY[] = "settings_language";
  // More names than there are hints; anything past this in a stored list is not ours.
  static constexpr std::size_t MAX_SEEN_HINTS = 32;

  // Every write reaches the store at once.
  ObservablePlayerPrefsVariable<bool> Music{true};

  explicit PlayerPreferences(Engine::PreferenceStore& store);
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

  bool RaceFinished() const { return _raceFinished; }
  void MarkRaceFinished();

 private:
  void Load();

  Engine::PreferenceStore& _store;
  std::vector<std::string> _seenHints;
  bool _raceFinished = false;
  std::string _language;
  Engine::Connection _musicChanged;
};

}  // namespace Tolvane::CoreLogic
