// The choices kept beside the save record: written through under their own keys, read back, and
// whatever else a file holds under those keys taken as never written.
#include "game/core/player_preferences.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/storage/memory_preference_store.h"
#include "game/core/game_data_repository.h"

namespace Tolvane::CoreLogic {
namespace {

TEST(PlayerPreferencesTest, ChoicesAreWrittenThroughAndReadBackUnderTheirOwnKeys) {
  Engine::MemoryPreferenceStore store;
  {
    PlayerPreferences preferences{store};
    EXPECT_TRUE(preferences.Music.Value());
    EXPECT_FALSE(preferences.RaceFinished());
    preferences.Music.SetValue(false);
    preferences.MarkHintSeen("Drag");
    preferences.MarkHintSeen("OwnColour");
    preferences.MarkHintSeen("Drag");
    preferences.MarkRaceFinished();
  }
  EXPECT_FALSE(store.HasKey(GameDataRepository::PP_SAVE_DATA_KEY)) << "nothing goes into the record";
  PlayerPreferences again{store};
  EXPECT_FALSE(again.Music.Value());
  EXPECT_TRUE(again.RaceFinished());
  EXPECT_EQ(again.SeenHints(), (std::vector<std::string>{"Drag", "OwnColour"}));
  EXPECT_TRUE(again.HintSeen("OwnColour"));
  EXPECT_FALSE(again.HintSeen("Heavier"));
}

TEST(PlayerPreferencesTest, StoredValuesThatCannotBeReadCountAsNeverWritten) {
  struct Case {
    const char* music;
    const char* seen;
    const char* finished;
    std::vector<std::string> seenRead;
  };
  const Case cases[] = {
      {"no", "not json", "yes", {}},
      {"", "{\"Drag\": true}", "1", {}},
      {"FALSE", "[1, null, \"Drag\", [\"Heavier\"], \"Drag\"]", "true ", {"Drag"}},
      {"true",
       "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[\"x\"]]]]]]]]]]]]]]]]]]]]]]]]]]]]"
       "]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
       "",
       {}},
  };
  for (const Case& c : cases) {
    Engine::MemoryPreferenceStore store;
    store.SetString(PlayerPreferences::PP_MUSIC_KEY, c.music);
    store.SetString(PlayerPreferences::PP_HINTS_SEEN_KEY, c.seen);
    store.SetString(PlayerPreferences::PP_RACE_FINISHED_KEY, c.finished);
    PlayerPreferences preferences{store};
    EXPECT_TRUE(preferences.Music.Value()) << c.music;
    EXPECT_FALSE(preferences.RaceFinished()) << c.finished;
    EXPECT_EQ(preferences.SeenHints(), c.seenRead) << c.seen;
  }
}

TEST(PlayerPreferencesTest, AStoredListIsCutAtItsBound) {
  Engine::MemoryPreferenceStore store;
  nlohmann::json many = nlohmann::json::array();
  for (int i = 0; i < 100; ++i) many.push_back("hint" + std::to_string(i));
  store.SetString(PlayerPreferences::PP_HINTS_SEEN_KEY, many.dump());
  PlayerPreferences preferences{store};
  EXPECT_EQ(preferences.SeenHints().size(), PlayerPreferences::MAX_SEEN_HINTS);
}

}  // namespace
}  // namespace Tolvane::CoreLogic
