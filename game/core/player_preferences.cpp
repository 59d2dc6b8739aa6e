/*
 * Keeps each of the player's choices in memory and copies it to the preference store under its own
 * key. The music, frame rate, flashes and colour values are written by handlers on their Changed
 * events, while hints, language and the finished race are written by the methods that change them.
 * Load fills everything once, during construction.
 */
#include "game/core/player_preferences.h"

#include <algorithm>
#include <utility>

#include "engine/util/json_reader.h"
#include "game/core/game_data_repository.h"

namespace Tolvane::Core {

PlayerPreferences::PlayerPreferences(Engine::PreferenceStore& store) : _store(store) {
  // Load runs before the handlers are connected, so its SetValue calls do not write the values
  // just read back to the store.
  Load();
  _musicChanged =
      Music.Changed.Connect([this] { _store.SetString(PP_MUSIC_KEY, Music.Value() ? "true" : "false"); });
  _frameRateChanged = FrameRate.Changed.Connect(
      [this] { _store.SetString(PP_FRAME_RATE_KEY, std::to_string(FrameRate.Value())); });
  _reducedFlashesChanged = ReducedFlashes.Changed.Connect(
      [this] { _store.SetString(PP_REDUCED_FLASHES_KEY, ReducedFlashes.Value() ? "true" : "false"); });
  _coloursChanged = Colours.Changed.Connect(
      [this] { _store.SetString(PP_COLOURS_KEY, std::string(ToString(Colours.Value()))); });
}

PlayerPreferences::PlayerPreferences(Engine::PreferenceStore& store, GameDataRepository& data)
    : PlayerPreferences(store) {
  // The delegated constructor has already connected the handlers, so this false is stored too and
  // the key exists from then on.
  if (!_store.HasKey(PP_MUSIC_KEY) && !data.SettingsSound.Value()) Music.SetValue(false);
}

void PlayerPreferences::SetFrameRate(int framesPerSecond) {
  FrameRate.SetValue(framesPerSecond == LOW_FRAME_RATE ? LOW_FRAME_RATE : HIGH_FRAME_RATE);
}

void PlayerPreferences::Load() {
  // Only the two words the game writes count; anything else keeps the default.
  const std::string music = _store.GetString(PP_MUSIC_KEY);
  if (music == "false") Music.SetValue(false);
  // A stored "45" is not the low rate, so the default of 60 stays.
  if (_store.GetString(PP_FRAME_RATE_KEY) == std::to_string(LOW_FRAME_RATE)) FrameRate.SetValue(LOW_FRAME_RATE);
  ReducedFlashes.SetValue(_store.GetString(PP_REDUCED_FLASHES_KEY) == "true");
  ColourPalette colours = ColourPalette::Standard;
  if (TryParse(_store.GetString(PP_COLOURS_KEY), colours)) Colours.SetValue(colours);
  _raceFinished = _store.GetString(PP_RACE_FINISHED_KEY) == "true";
  _language = _store.GetString(PP_LANGUAGE_KEY);

  // Comes last in Load, since the early return below would skip any read placed after it.
  auto parsed = Engine::ParseJson(_store.GetString(PP_HINTS_SEEN_KEY, "[]"));
  if (!parsed || !parsed.Value().is_array()) return;
  for (const nlohmann::json& name : parsed.Value()) {
    if (_seenHints.size() == MAX_SEEN_HINTS) break;
    // Repeats and entries that are not strings are dropped: ["a", 3, "a", "b"] gives a, b.
    if (name.is_string() && !HintSeen(name.get_ref<const std::string&>()))
      _seenHints.push_back(name.get<std::string>());
  }
}

bool PlayerPreferences::HintSeen(std::string_view name) const {
  return std::find(_seenHints.begin(), _seenHints.end(), name) != _seenHints.end();
}

void PlayerPreferences::MarkHintSeen(std::string_view name) {
  // Once 32 names are held a new one is dropped, and HintSeen goes on answering false for it.
  if (HintSeen(name) || _seenHints.size() == MAX_SEEN_HINTS) return;
  _seenHints.emplace_back(name);
  _store.SetString(PP_HINTS_SEEN_KEY, nlohmann::json(_seenHints).dump());
}

void PlayerPreferences::SetLanguage(std::string code) {
  if (code == _language) return;
  _language = std::move(code);
  _store.SetString(PP_LANGUAGE_KEY, _language);
}

void PlayerPreferences::MarkRaceFinished() {
  if (_raceFinished) return;
  _raceFinished = true;
  _store.SetString(PP_RACE_FINISHED_KEY, "true");
}

}  // namespace Tolvane::Core
