// The game's texts: tables that lack or misspell a key fail to load with the file and the key
// named, the language follows the player's choice or else the system's locales, and a choice
// is kept beside the save record.
#include "game/core/game_texts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/storage/memory_preference_store.h"
#include "game/core/asset_load_error.h"
#include "game/core/game_data_repository.h"
#include "game/core/player_preferences.h"

namespace Tolvane::Core {
namespace {

namespace fs = std::filesystem;

const fs::path ShippedTexts = fs::path(TOLVANE_SOURCE_DIR) / "content/data/texts";

// A folder of tables for one test, made from the shipped English table with `change` applied.
struct TextsFolder {
  // The process id keeps test programs that run at the same time out of each other's folder.
  fs::path path = fs::temp_directory_path() / ("tolvane_texts." + std::to_string(::getpid()));
  // Clears what an earlier run may have left, since copy_file fails on a file that exists. Every
  // shipped table is copied, so a test can spoil one and leave the others usable.
  TextsFolder() {
    fs::remove_all(path);
    fs::create_directories(path);
    for (const auto& entry : fs::directory_iterator(ShippedTexts))
      fs::copy_file(entry.path(), path / entry.path().filename());
  }
  ~TextsFolder() { fs::remove_all(path); }
  // Opening replaces the old table, and the temporary stream closes at the end of the statement,
  // so the text is complete on disk before it is loaded.
  void Write(const std::string& file, const std::string& text) { std::ofstream(path / file) << text; }
  static nlohmann::json English() { return nlohmann::json::parse(std::ifstream(ShippedTexts / "en.json")); }
};

// An empty result means that the table loaded. Any other kind of exception is not caught and fails
// the test.
std::string LoadError(const fs::path& file) {
  try {
    GameTexts::LoadTable(file);
  } catch (const AssetLoadError& error) {
    return error.what();
  }
  return "";
}

TEST(GameTextsTest, EveryShippedTableHoldsEveryKey) {
  for (std::string_view code : GameTexts::LANGUAGES) {
    const fs::path file = ShippedTexts / (std::string(code) + ".json");
    EXPECT_EQ(LoadError(file), "") << file;
    EXPECT_NE(GameTexts::LoadTable(file).at("level_caption").find("{0}"), std::string::npos) << file;
  }
}

TEST(GameTextsTest, ABrokenTableNamesTheFileAndTheKey) {
  TextsFolder folder;
  struct Case {
    const char* what;
    nlohmann::json table;
    const char* error;
  };
  // Each table differs from the English one in a single point, so there is just one error to
  // report.
  nlohmann::json missing = TextsFolder::English();
  missing.erase("start");
  nlohmann::json unknown = TextsFolder::English();
  unknown["strat"] = "START";
  nlohmann::json number = TextsFolder::English();
  number["shop"] = 5;
  const Case cases[] = {
      {"a key left out", missing, "de.json: missing key 'start'"},
      {"a misspelt key", unknown, "de.json: unknown key 'strat'"},
      {"a text that is no string", number, "de.json: key 'shop': expected a string, found 5"},
  };
  for (const Case& c : cases) {
    folder.Write("de.json", c.table.dump());
    // Compared whole, so the message must begin with the bare file name and not with its folder.
    EXPECT_EQ(LoadError(folder.path / "de.json"), c.error) << c.what;
  }
  folder.Write("de.json", "{\"shop\": ");
  EXPECT_NE(LoadError(folder.path / "de.json").find("de.json"), std::string::npos) << "malformed JSON";
}

TEST(GameTextsTest, TheSystemsLocalesPickTheClosestShippedLanguage) {
  struct Case {
    std::vector<std::string> locales;
    std::string_view picked;
  };
  // Matching ignores letter case, takes an underscore like a hyphen and drops what follows the
  // dot, so "pt_BR.UTF-8" gives pt-BR. In the list of three, French is not shipped and Japanese
  // comes before German, so ja is picked.
  const Case cases[] = {
      {{}, "en"},
      {{"de"}, "de"},
      {{"pt_BR.UTF-8"}, "pt-BR"},
      {{"pt-PT"}, "pt-BR"},  // the shipped variant of the language beats falling back to English
      {{"ES-mx"}, "es"},
      {{"fr-FR", "ja-JP", "de"}, "ja"},  // the first one shipped, in the order preferred
      {{"C"}, "en"},
      {{""}, "en"},
      {{"tr"}, "tr"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameTexts::PickLanguage(c.locales), c.picked)
        << (c.locales.empty() ? "none" : c.locales.front());
  }
}

TEST(GameTextsTest, TheChoiceIsKeptBesideTheRecordAndBeatsTheSystem) {
  Engine::MemoryPreferenceStore store;
  {
    PlayerPreferences preferences{store};
    GameTexts texts{ShippedTexts, preferences, {"es-ES"}};
    EXPECT_EQ(texts.Language(), "es");
    EXPECT_EQ(texts.Format("level_caption", "3"), "NIVEL 3");
    texts.SetLanguage("ja");
    EXPECT_EQ(texts.Get("start"), "スタート");
    texts.SetLanguage("xx");  // none of ours: nothing changes
    EXPECT_EQ(texts.Language(), "ja");
  }
  EXPECT_EQ(store.GetString(PlayerPreferences::PP_LANGUAGE_KEY), "ja");
  EXPECT_FALSE(store.HasKey(GameDataRepository::PP_SAVE_DATA_KEY)) << "nothing goes into the record";
  // New objects over the same store stand for a restart: the stored "ja" must win over the
  // system's "de".
  PlayerPreferences preferences{store};
  EXPECT_EQ(GameTexts(ShippedTexts, preferences, {"de"}).Language(), "ja");
  // A stored code the game does not ship counts as no choice.
  store.SetString(PlayerPreferences::PP_LANGUAGE_KEY, "../../etc/passwd");
  // Built anew so that the code just written to the store is what gets read.
  PlayerPreferences damaged{store};
  EXPECT_EQ(GameTexts(ShippedTexts, damaged, {"de"}).Language(), "de");
}

TEST(GameTextsTest, SwitchingToABrokenTableKeepsTheLanguageSpokenNow) {
  TextsFolder folder;
  // An empty object is valid JSON but lacks every key, so loading this table throws.
  folder.Write("tr.json", "{}");
  Engine::MemoryPreferenceStore store;
  PlayerPreferences preferences{store};
  GameTexts texts{folder.path, preferences, {}};
  EXPECT_THROW(texts.SetLanguage("tr"), AssetLoadError);
  EXPECT_EQ(texts.Language(), "en");
  EXPECT_EQ(texts.Get("start"), "START");
  // The choice is stored only once its table has loaded; otherwise the next start would ask for
  // the broken one again.
  EXPECT_EQ(store.GetString(PlayerPreferences::PP_LANGUAGE_KEY), "");
}

TEST(GameTextsTest, CyclingVisitsEveryLanguageAndComesBack) {
  Engine::MemoryPreferenceStore store;
  PlayerPreferences preferences{store};
  // With no locales the language starts as "en", which must stand first in LANGUAGES for the lists
  // below to match. One switch per language then leads back to it.
  GameTexts texts{ShippedTexts, preferences, {}};
  std::vector<std::string> seen;
  for (std::size_t i = 0; i < GameTexts::LANGUAGES.size(); ++i) {
    seen.push_back(texts.Language());
    texts.SetLanguage(texts.NextLanguage());
  }
  EXPECT_EQ(seen, std::vector<std::string>(GameTexts::LANGUAGES.begin(), GameTexts::LANGUAGES.end()));
  EXPECT_EQ(texts.Language(), "en");
}

}  // namespace
}  // namespace Tolvane::Core
