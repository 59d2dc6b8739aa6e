// The choices kept beside the save record: written through under their own keys, read back, and
// whatever else a file holds under those keys taken as never written.
#include "game/core/player_preferences.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/storage/memory_preference_store.h"
#include "game/core/game_data_repository.h"

namespace Tolvane::Core {
namespace {

TEST(PlayerPreferencesTest, ChoicesAreWrittenThroughAndReadBackUnderTheirOwnKeys) {
  // The store outlives the first preferences object, which ends with the inner scope. The second
  // object can therefore know the choices only by reading them from the store.
  Engine::MemoryPreferenceStore store;
  {
    PlayerPreferences preferences{store};
    EXPECT_TRUE(preferences.Music.Value());
    EXPECT_FALSE(preferences.RaceFinished());
    preferences.Music.SetValue(false);
    preferences.MarkHintSeen("Drag");
    preferences.MarkHintSeen("OwnColour");
    // Marking a hint again must not add a second entry; the list below holds "Drag" once, in the
    // order of first marking.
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

// The defaults are music on and race not finished, so the odd values are chosen to flip them if
// they were read loosely: "no" and "FALSE" for the music, "yes", "1" and "true " with its trailing
// space for the race.
TEST(PlayerPreferencesTest, StoredValuesThatCannotBeReadCountAsNeverWritten) {
  struct Case {
    const char* music;
    const char* seen;
    const char* finished;
    std::vector<std::string> seenRead;
  };
  // For the hints, text that is not a JSON array gives an empty list, and so does the very deeply
  // nested array. In a readable array only strings at its top level count, once each: 1, null, the
  // inner array and the second "Drag" are dropped, which leaves "Drag".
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
  // The names all differ, so the list can only shrink because of the bound, not through dropped
  // duplicates. The test needs MAX_SEEN_HINTS to be no more than 100, and it does not fix which
  // hints are kept.
  for (int i = 0; i < 100; ++i) many.push_back("hint" + std::to_string(i));
  store.SetString(PlayerPreferences::PP_HINTS_SEEN_KEY, many.dump());
  PlayerPreferences preferences{store};
  EXPECT_EQ(preferences.SeenHints().size(), PlayerPreferences::MAX_SEEN_HINTS);
}

}  // namespace
}  // namespace Tolvane::Core

namespace Tolvane::Core {
namespace {

TEST(PlayerPreferencesTest, TheDisplaySettingsAreKeptUnderTheirOwnKeysAndOnlyTheirOwnWordsCount) {
  Engine::MemoryPreferenceStore store;
  {
    PlayerPreferences preferences{store};
    EXPECT_EQ(preferences.FrameRate.Value(), PlayerPreferences::HIGH_FRAME_RATE);
    EXPECT_FALSE(preferences.ReducedFlashes.Value());
    EXPECT_EQ(preferences.Colours.Value(), ColourPalette::Standard);
    // The frame rate goes through a setter of its own, which limits it to the offered rates, while
    // the other two settings are assigned directly.
    preferences.SetFrameRate(PlayerPreferences::LOW_FRAME_RATE);
    preferences.ReducedFlashes.SetValue(true);
    preferences.Colours.SetValue(ColourPalette::ColourBlind);
  }
  EXPECT_FALSE(store.HasKey(GameDataRepository::PP_SAVE_DATA_KEY));
  PlayerPreferences again{store};
  EXPECT_EQ(again.FrameRate.Value(), PlayerPreferences::LOW_FRAME_RATE);
  EXPECT_TRUE(again.ReducedFlashes.Value());
  EXPECT_EQ(again.Colours.Value(), ColourPalette::ColourBlind);
  // The rate was low before this call, so reading the high one afterwards shows that an unoffered
  // rate is replaced by the high rate, not ignored.
  again.SetFrameRate(144);
  EXPECT_EQ(again.FrameRate.Value(), PlayerPreferences::HIGH_FRAME_RATE) << "only the two rates offered";

  struct Case {
    const char* frameRate;
    const char* flashes;
    const char* colours;
  };
  // Each value is close to a stored word but not equal to it: a different case, an added space, a
  // number, or the word wrapped in a JSON array. Each must fall back to the default, with no
  // trimming or case folding. The three settings are read independently, so one row tests three
  // values at once.
  for (const Case& c : {Case{"29", "1", "colourblind"}, Case{"30.0", "TRUE", "Colour Blind"},
                        Case{"", "yes", "2"}, Case{"-30", "true ", "[\"ColourBlind\"]"}}) {
    Engine::MemoryPreferenceStore odd;
    odd.SetString(PlayerPreferences::PP_FRAME_RATE_KEY, c.frameRate);
    odd.SetString(PlayerPreferences::PP_REDUCED_FLASHES_KEY, c.flashes);
    odd.SetString(PlayerPreferences::PP_COLOURS_KEY, c.colours);
    PlayerPreferences read{odd};
    EXPECT_EQ(read.FrameRate.Value(), PlayerPreferences::HIGH_FRAME_RATE) << c.frameRate;
    EXPECT_FALSE(read.ReducedFlashes.Value()) << c.flashes;
    EXPECT_EQ(read.Colours.Value(), ColourPalette::Standard) << c.colours;
  }
}

// A record from before the music had a switch of its own: its sound switch silenced the music too.
TEST(PlayerPreferencesTest, WithoutAStoredMusicSwitchTheRecordsSoundSwitchDecidesIt) {
  struct Case {
    bool soundOn;
    const char* storedMusic;  // nullptr: never written
    bool musicOn;
  };
  // In the first two cases no music switch is stored, so the music follows the sound. In the last
  // two the stored switch disagrees with the sound and wins.
  for (const Case& c : {Case{false, nullptr, false}, Case{true, nullptr, true}, Case{false, "true", true},
                        Case{true, "false", false}}) {
    Engine::MemoryPreferenceStore store;
    {
      // This repository only writes the record and is gone before the next one is built, so the
      // sound setting checked below has really been through the store.
      GameDataRepository data{store};
      data.SettingsSound.SetValue(c.soundOn);
      data.SaveToPlayerPrefs();
    }
    if (c.storedMusic) store.SetString(PlayerPreferences::PP_MUSIC_KEY, c.storedMusic);
    GameDataRepository data{store};
    // The repository is passed in as the source of the fallback, so it must be built first, with
    // the record already in the store.
    PlayerPreferences preferences{store, data};
    EXPECT_EQ(preferences.Music.Value(), c.musicOn) << c.soundOn << " " << (c.storedMusic ? c.storedMusic : "-");
    EXPECT_EQ(data.SettingsSound.Value(), c.soundOn) << "the record keeps its meaning for the effects";
  }
}

}  // namespace
}  // namespace Tolvane::Core
