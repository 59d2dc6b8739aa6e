#pragma once
// Everything the player keeps between runs, held in memory for the whole run of the application
// and shared by the game and shop scenes. Other code reads and changes the fields directly; only
// LoadFromPlayerPrefs and SaveToPlayerPrefs touch storage, and the game decides when to save.
#include <string>
#include <vector>

#include "engine/storage/preference_store.h"
#include "engine/util/log.h"
#include "game/core/game_save_data.h"
#include "game/core/grow_item_type.h"
#include "game/core/observable_player_prefs_variable.h"
#include "game/core/skin_type.h"

namespace Tolvane::Core {

class GameDataRepository {
 public:
  // The preference key the save record is stored under.
  static constexpr char PP_SAVE_DATA_KEY[] = "game_savedata";
  // Where a stored record that could not be used is kept, so that the saves after it cannot
  // destroy the player's progress; only the newest such record is kept.
  static constexpr char PP_REJECTED_SAVE_DATA_KEY[] = "game_savedata.rejected";
  // Most keys a player can hold; three open a loot box.
  static constexpr int MAX_KEYS = 3;

  ObservablePlayerPrefsVariable<int> Money{0};
  ObservablePlayerPrefsVariable<int> Keys{0};
  int Level = 1;  // counted from 1, never wraps
  std::string Username = "Player";
  ObservablePlayerPrefsVariable<bool> SettingsSound{true};
  ObservablePlayerPrefsVariable<bool> SettingsVibration{false};
  int FreeSkinProgress = 0;  // percent
  SkinType UnitSkinType = SkinType::Normal;
  GrowItemType GrowItemSkinType = GrowItemType::ChikensLeg;
  std::vector<SkinType> SkinsOwned{SkinType::Normal};                  // in order of purchase
  std::vector<GrowItemType> GrowItemsOwned{GrowItemType::ChikensLeg};  // in order of purchase

  // Starts from the defaults above, then takes the stored record if there is a usable one. The
  // container creates the single instance on first request, resolving the store it reads from.
  // `log` must outlive the repository.
  explicit GameDataRepository(Engine::PreferenceStore& store, Engine::Log& log = Engine::DefaultLog());
  GameDataRepository(const GameDataRepository&) = delete;
  GameDataRepository& operator=(const GameDataRepository&) = delete;

  // Replaces the fields with the stored record. No record, or a text that is no JSON object,
  // changes nothing; such a text is logged and copied under PP_REJECTED_SAVE_DATA_KEY. Otherwise
  // the record is read member by member: a member that cannot be read keeps its current value
  // (the default, at start-up) and costs no other member, and the text is copied aside as well.
  // A usable record is made consistent on the way in: members it lacks keep their current values,
  // unknown names are dropped from the owned lists (and repeats kept once), an unknown equipped
  // name falls back to the default, whatever is equipped is owned, and numbers are brought into
  // the ranges the game works with. Each observable field notifies once.
  void LoadFromPlayerPrefs();
  // Writes the whole record under PP_SAVE_DATA_KEY, replacing what was there.
  void SaveToPlayerPrefs();
  // The record SaveToPlayerPrefs writes, as it stands now.
  GameSaveData ToSaveData() const;

 private:
  void Apply(const GameSaveData& record);
  void KeepRejected(const std::string& text, const std::string& reason);

  template <class T>
  static std::vector<T> StringArrToEnumNumerable(const std::vector<std::string>& names);
  template <class T>
  static std::vector<std::string> EnumNumerableToStringArr(const std::vector<T>& values);

  Engine::PreferenceStore& _store;
  Engine::Log& _log;
};

}  // namespace Tolvane::Core
