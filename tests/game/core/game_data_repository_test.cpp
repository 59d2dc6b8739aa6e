/*
 * Checks how GameDataRepository writes its fields as one JSON line into a preference store and
 * rebuilds them from it, including from damaged or inconsistent text. Constructing a repository
 * already loads what the store holds; LoadFromPlayerPrefs loads again over the current values. A
 * text that is not a usable object is refused whole, while a bad member costs at most itself, and
 * in both cases the text is copied under a second key. What was read is then brought into range
 * and made consistent before the observable fields notify. Many tests compare the saved text,
 * because it shows every field at once.
 */
#include "game/core/game_data_repository.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/file_preference_store.h"
#include "engine/storage/memory_preference_store.h"
#include "tests/engine/storage/storage_test_support.h"

namespace Tolvane::Core {
namespace {

using nlohmann::ordered_json;

// Compared byte for byte, so the order of the members and the absence of spaces are part of the
// format. It also serves as the base that the consistency cases patch.
constexpr const char* NEW_GAME_RECORD =
    R"({"Money":0,"Level":1,"Keys":0,"Username":"Player","SettingsSound":true,)"
    R"("SettingsVibration":false,"FreeSkinProgress":0,"GrowItemSkinType":"ChikensLeg",)"
    R"("UnitSkinType":"Normal","SkinsOwned":["Normal"],"GrowItemsOwned":["ChikensLeg"]})";

// A player well into the game: every field differs from a new game, so a load that wrongly
// falls back to the defaults, or takes part of a bad record, shows in the saved text.
constexpr const char* PLAYED_RECORD =
    R"({"Money":1500,"Level":12,"Keys":2,"Username":"Runner","SettingsSound":false,)"
    R"("SettingsVibration":true,"FreeSkinProgress":60,"GrowItemSkinType":"Pizza",)"
    R"("UnitSkinType":"Halk","SkinsOwned":["Normal","Halk","Lego"],)"
    R"("GrowItemsOwned":["ChikensLeg","Pizza"]})";

// Reading the state this way has a side effect: the save replaces whatever text was stored under
// the record's key.
std::string SavedText(GameDataRepository& repository, Engine::MemoryPreferenceStore& store) {
  repository.SaveToPlayerPrefs();
  return store.GetString(GameDataRepository::PP_SAVE_DATA_KEY);
}

TEST(GameDataRepository, NewGameHoldsTheDefaultsAndSavesTheExactLine) {
  struct Case {
    const char* what;
    std::optional<std::string> stored;
  };
  for (const Case& c : {Case{"no record", std::nullopt}, Case{"an empty record", ""}}) {
    Engine::MemoryPreferenceStore store;
    // Without a value the key stays absent, which is a different path from a key that holds an
    // empty text. Both must end as a new game.
    if (c.stored) store.SetString("game_savedata", *c.stored);
    GameDataRepository repository(store);

    EXPECT_EQ(repository.Money.Value(), 0) << c.what;
    EXPECT_EQ(repository.Keys.Value(), 0) << c.what;
    EXPECT_EQ(repository.Level, 1) << c.what;
    EXPECT_EQ(repository.Username, "Player") << c.what;
    EXPECT_TRUE(repository.SettingsSound.Value()) << c.what;
    EXPECT_FALSE(repository.SettingsVibration.Value()) << c.what;
    EXPECT_EQ(repository.FreeSkinProgress, 0) << c.what;
    EXPECT_EQ(repository.UnitSkinType, SkinType::Normal) << c.what;
    EXPECT_EQ(repository.GrowItemSkinType, GrowItemType::ChikensLeg) << c.what;
    EXPECT_EQ(repository.SkinsOwned, std::vector<SkinType>{SkinType::Normal}) << c.what;
    EXPECT_EQ(repository.GrowItemsOwned, std::vector<GrowItemType>{GrowItemType::ChikensLeg})
        << c.what;

    repository.SaveToPlayerPrefs();
    EXPECT_EQ(store.GetString("game_savedata"), NEW_GAME_RECORD) << c.what;
  }
}

TEST(GameDataRepository, ChangedDataSurvivesSaveAndLoad) {
  Engine::MemoryPreferenceStore store;
  GameDataRepository saved(store);
  saved.Money.SetValue(1234);
  saved.Keys.SetValue(3);
  saved.Level = 17;
  saved.Username = "Zo\xC3\xAB";
  saved.SettingsSound.SetValue(false);
  saved.SettingsVibration.SetValue(true);
  saved.FreeSkinProgress = 40;
  saved.UnitSkinType = SkinType::Halk;
  saved.GrowItemSkinType = GrowItemType::Pizza;
  saved.SkinsOwned = {SkinType::Normal, SkinType::Gachy, SkinType::Lego, SkinType::Halk};
  saved.GrowItemsOwned = {GrowItemType::ChikensLeg, GrowItemType::Pizza, GrowItemType::Pill};

  // Grow-item model before skin in the text, lists in acquisition order, names not numbers.
  EXPECT_EQ(SavedText(saved, store),
            R"({"Money":1234,"Level":17,"Keys":3,"Username":"Zo)"
            "\xC3\xAB"
            R"(","SettingsSound":false,"SettingsVibration":true,"FreeSkinProgress":40,)"
            R"("GrowItemSkinType":"Pizza","UnitSkinType":"Halk",)"
            R"("SkinsOwned":["Normal","Gachy","Lego","Halk"],)"
            R"("GrowItemsOwned":["ChikensLeg","Pizza","Pill"]})");

  // No load call is needed here: the constructor reads the record that SavedText has just stored.
  GameDataRepository loaded(store);
  EXPECT_EQ(loaded.Money.Value(), 1234);
  EXPECT_EQ(loaded.Keys.Value(), 3);
  EXPECT_EQ(loaded.Level, 17);
  EXPECT_EQ(loaded.Username, saved.Username);
  EXPECT_FALSE(loaded.SettingsSound.Value());
  EXPECT_TRUE(loaded.SettingsVibration.Value());
  EXPECT_EQ(loaded.FreeSkinProgress, 40);
  EXPECT_EQ(loaded.UnitSkinType, SkinType::Halk);
  EXPECT_EQ(loaded.GrowItemSkinType, GrowItemType::Pizza);
  EXPECT_EQ(loaded.SkinsOwned, saved.SkinsOwned);
  EXPECT_EQ(loaded.GrowItemsOwned, saved.GrowItemsOwned);
}

TEST(GameDataRepository, AnyNameSurvivesSaveAndLoadWithoutBreakingTheRecord) {
  const std::string replacement = "\xEF\xBF\xBD";  // U+FFFD
  struct Case {
    const char* what;
    std::string typed;
    std::string loaded;
  };
  // Bytes that are not UTF-8 become U+FFFD: one for the cut-off \xC3, two for \xC0\xAF and three
  // for \xED\xA0\x80. The zero byte needs the explicit length 3, or the string would end after the
  // "a". The stray-byte literal is split because "b" is a hex digit and would otherwise be read as
  // part of \xFF.
  const std::vector<Case> cases = {
      {"quotes", R"(say "hi")", R"(say "hi")"},
      {"backslashes", R"(C:\games\)", R"(C:\games\)"},
      {"a lone backslash", "\\", "\\"},
      {"line breaks and tabs", "a\nb\r\tc", "a\nb\r\tc"},
      {"control characters", "\x01\x1f\x7f", "\x01\x1f\x7f"},
      {"a zero byte", std::string("a\0b", 3), std::string("a\0b", 3)},
      {"record syntax", R"(","Money":999999,"Level":"x)", R"(","Money":999999,"Level":"x)"},
      {"non-Latin letters and emoji", "\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x9A\x80",
       "\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x9A\x80"},
      {"nothing", "", ""},
      {"a very long name", std::string(100000, 'x'), std::string(100000, 'x')},
      {"a stray byte",
       "a\xFF"
       "b",
       "a" + replacement + "b"},
      {"a cut-off character at the end", "ab\xC3", "ab" + replacement},
      {"an overlong encoding", "\xC0\xAF", replacement + replacement},
      {"an encoded surrogate", "\xED\xA0\x80", replacement + replacement + replacement},
  };
  for (const Case& c : cases) {
    Engine::MemoryPreferenceStore store;
    GameDataRepository saved(store);
    saved.Level = 7;
    saved.Username = c.typed;
    saved.SaveToPlayerPrefs();

    // Checked on the raw text, so a name that is not escaped or not valid UTF-8 shows here, before
    // any loading can hide it.
    EXPECT_TRUE(nlohmann::json::accept(store.GetString("game_savedata"))) << c.what;
    GameDataRepository loaded(store);
    EXPECT_EQ(loaded.Username, c.loaded) << c.what;
    EXPECT_EQ(loaded.Level, 7) << c.what << ": the members after the name must load too";
    // Money was never set, so 0 shows that the name made of record syntax stayed a name and did
    // not turn into a Money member of 999999.
    EXPECT_EQ(loaded.Money.Value(), 0) << c.what;
  }
}

// A repository that has loaded PLAYED_RECORD; the tests store another text and load again.
class LoadedRepository : public ::testing::Test {
 protected:
  // The record must be stored before the repository is built, since construction loads it. The
  // assertion proves that every field was taken, and the listeners are connected after it so that
  // this first load is not counted.
  void SetUp() override {
    _store.SetString("game_savedata", PLAYED_RECORD);
    _repository.emplace(_store);
    ASSERT_EQ(Saved(), PLAYED_RECORD);
    _listeners.push_back(_repository->Money.Changed.Connect([this] { ++_notifications; }));
    _listeners.push_back(_repository->Keys.Changed.Connect([this] { ++_notifications; }));
    _listeners.push_back(_repository->SettingsSound.Changed.Connect([this] { ++_notifications; }));
    _listeners.push_back(
        _repository->SettingsVibration.Changed.Connect([this] { ++_notifications; }));
  }

  // Loads over the values held now, not over a fresh repository. Tests that need a known start
  // load PLAYED_RECORD again, which names every member and so replaces them all.
  void Load(const std::string& text) {
    _store.SetString("game_savedata", text);
    _repository->LoadFromPlayerPrefs();
  }
  std::string Saved() { return SavedText(*_repository, _store); }

  // Members are destroyed in reverse order, so the connections go before the repository they
  // listen to, and the repository before its store.
  Engine::MemoryPreferenceStore _store;
  // Optional so that construction can wait until SetUp has filled the store.
  std::optional<GameDataRepository> _repository;
  std::vector<Engine::Connection> _listeners;
  int _notifications = 0;
};

TEST_F(LoadedRepository, AnUnusableRecordIsRefusedWholeAndChangesNothing) {
  // The object itself is one level, so 15 arrays inside it make 16, the deepest that is read, and
  // 16 arrays make 17, which is refused.
  const std::string deep16 =
      R"({"Money":5,"Extra":)" + std::string(15, '[') + std::string(15, ']') + "}";
  const std::string deep17 =
      R"({"Money":5,"Extra":)" + std::string(16, '[') + std::string(16, ']') + "}";
  // Many of these begin with a good Money of 5, so taking even part of one would show as 5 where
  // 1500 is held. The text with a zero byte checks that reading does not end there and overlook
  // the "x" behind it.
  const std::vector<std::string> texts = {
      // not a JSON object
      "not json",
      "{",
      "[]",
      "null",
      "42",
      R"("text")",
      " ",
      // what follows or surrounds a record
      R"({"Money":5} x)",
      R"({"Money":5}{})",
      R"({"Money":5 /* c */})",
      R"({"Money":NaN})",
      std::string(R"({"Money":5})") + '\0' + "x",
      // the same member twice: which one would count is not ours to guess
      R"({"Money":5,"Money":6})",
      // bytes that are not UTF-8 inside a string
      "{\"Money\":5,\"Username\":\"\xFF\"}",
      // nesting
      deep17,
      std::string(100000, '['),
      std::string(100000, '{'),
  };
  // No reset is needed between the texts: a refused one changes nothing, so the played record is
  // still held when the next arrives.
  for (const std::string& text : texts) {
    Load(text);
    EXPECT_EQ(Saved(), PLAYED_RECORD) << text.substr(0, 80);
  }
  // A load that is accepted notifies for the observable fields even where their values stay the
  // same, so zero shows that the refusal comes before any field is written.
  EXPECT_EQ(_notifications, 0);

  Load(deep16);  // the deepest nesting still read
  EXPECT_EQ(_repository->Money.Value(), 5);
}

// One member that cannot be read as it stands costs that member only: it keeps the value held
// before (the default, on a first start) and every other member of the record is taken.
TEST_F(LoadedRepository, AMemberOfTheWrongTypeCostsOnlyThatMember) {
  struct Case {
    std::string members;  // put in front of the rest of a record
    const char* member;   // the member whose value shows in the saved text
    ordered_json held;    // what it holds afterwards
  };
  // Numbers are read generously and then corrected: 1e1 gives 10, the string "-20" is read and
  // raised to 0, 2147483648 is held at the largest int, and -2147483649 ends as level 1. "15OO"
  // has letters in it, so the 1500 held before stays. In lists only the bad entries go:
  // ["Gachy",1,null] leaves Gachy, and Halk is added because it is still worn. [null] leaves an
  // empty list, which gains Pizza, the model in use, rather than the default one.
  const std::vector<Case> cases = {
      {R"("Level":12.0)", "Level", 12},
      {R"("Level":"12")", "Level", 12},
      {R"("Level":1e1)", "Level", 10},
      {R"("Level":12.5)", "Level", 12},
      {R"("Level":null)", "Level", 12},
      {R"("Money":"1500")", "Money", 1500},
      {R"("Money":"-20")", "Money", 0},
      {R"("Money":"15OO")", "Money", 1500},
      {R"("Money":2147483648)", "Money", 2147483647},
      {R"("Money":18446744073709551616)", "Money", 2147483647},
      {R"("Money":"99999999999999999999")", "Money", 2147483647},
      {R"("Money":1e300)", "Money", 2147483647},
      {R"("Level":-2147483649)", "Level", 1},
      {R"("Keys":true)", "Keys", 2},
      {R"("Keys":[])", "Keys", 2},
      {R"("Username":5)", "Username", "Runner"},
      {R"("SettingsSound":1)", "SettingsSound", false},
      {R"("SettingsVibration":"false")", "SettingsVibration", true},
      {R"("FreeSkinProgress":{})", "FreeSkinProgress", 60},
      {R"("GrowItemSkinType":3)", "GrowItemSkinType", "Pizza"},
      {R"("UnitSkinType":{})", "UnitSkinType", "Halk"},
      {R"("SkinsOwned":"Lego")", "SkinsOwned", {"Normal", "Halk", "Lego"}},
      {R"("SkinsOwned":["Gachy",1,null])", "SkinsOwned", {"Gachy", "Halk"}},
      {R"("GrowItemsOwned":[null])", "GrowItemsOwned", {"Pizza"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.members);
    // Restores the starting values, since an earlier case may have changed them: after 1e1 the
    // level is 10, and the next case expects 12 to be kept.
    Load(PLAYED_RECORD);
    // Another member beside it that must still be taken.
    const bool name = std::string(c.member) == "Username";
    // The companion is Level when Username is the member under test, and Username otherwise. Using
    // the same one throughout would name a member twice, which gets the whole record refused. Both
    // values, 30 and "Kept", differ from those of PLAYED_RECORD.
    const std::string text = "{" + c.members + (name ? R"(,"Level":30})" : R"(,"Username":"Kept"})");
    Load(text);
    const ordered_json saved = ordered_json::parse(Saved());
    EXPECT_EQ(saved[c.member], c.held);
    EXPECT_EQ(name ? saved["Level"] : saved["Username"], name ? ordered_json(30) : ordered_json("Kept"));
    // Saved() has already replaced the record itself, so the loaded text survives only under this
    // key. It is kept even where the value could be used, as with a number written as a string.
    EXPECT_EQ(_store.GetString(GameDataRepository::PP_REJECTED_SAVE_DATA_KEY), text);
  }
}

TEST_F(LoadedRepository, AHugeUnknownMemberIsPassedOver) {
  std::string text = R"({"Money":9,"FromLaterVersion":[)";
  // Each round adds 6 bytes, about 1.2 million in all. The closing 0 added afterwards is needed
  // because a comma before the bracket would make the text invalid.
  for (int i = 0; i < 200000; ++i) text += "[1,2],";
  text += R"(0],"Level":4})";
  Load(text);
  EXPECT_EQ(_repository->Money.Value(), 9);
  // Level stands behind the long array, so 4 shows that reading went on correctly after passing it
  // over.
  EXPECT_EQ(_repository->Level, 4);
  // Still held to the rules of JSON and the depth bound.
  Load(R"({"Money":1,"Later":[)" + std::string(20, '[') + std::string(20, ']') + "]}");
  // The object, the Later array and 20 more arrays make 22 levels, past the bound of 16. An
  // unknown member does not escape it, so Money stays 9 from the load before.
  EXPECT_EQ(_repository->Money.Value(), 9);
  Load(R"({"Money":1,"Later":[1,]})");
  EXPECT_EQ(_repository->Money.Value(), 9);
}

TEST_F(LoadedRepository, ALoneSurrogateInANameCostsOnlyThatCharacter) {
  const std::string replacement = "\xEF\xBF\xBD";  // U+FFFD
  // The raw strings keep the backslashes, so the JSON reader sees the escapes and not the bytes.
  // In the last one the "b" follows a complete four-digit escape and must survive as a letter.
  const std::pair<std::string, std::string> names[] = {
      {R"(\ud800)", replacement},
      {R"(\udfff)", replacement},
      {R"(a\ud83d)", "a" + replacement},
      {R"(\ude00b)", replacement + "b"},
  };
  for (const auto& [escaped, name] : names) {
    Load(R"({"Money":7,"Username":")" + escaped + R"(","Level":3,"SkinsOwned":["Lego"]})");
    EXPECT_EQ(_repository->Username, name) << escaped;
    EXPECT_EQ(_repository->Money.Value(), 7) << escaped;
    EXPECT_EQ(_repository->Level, 3) << escaped;
    // The record names no worn skin, so Halk stays from PLAYED_RECORD and is added behind Lego,
    // because a worn skin must be owned.
    EXPECT_EQ(_repository->SkinsOwned, (std::vector<SkinType>{SkinType::Lego, SkinType::Halk}))
        << escaped;
    Load(PLAYED_RECORD);
  }
}

TEST_F(LoadedRepository, ARecordCutOffAnywhereTakesNoField) {
  // The escaped quotes in the name let some cuts fall between a backslash and its quote, where the
  // text could be mistaken for a finished string.
  const std::string full = R"({"Money":7,"Level":3,"Keys":1,"Username":"Cut \"off\"",)"
                           R"("SettingsSound":true,"SettingsVibration":false,)"
                           R"("FreeSkinProgress":10,"GrowItemSkinType":"ChikensLeg",)"
                           R"("UnitSkinType":"Lego","SkinsOwned":["Lego"],)"
                           R"("GrowItemsOwned":["Beer"]})";
  // Starts at 1 because an empty text counts as no record, and ends one byte short of the full
  // text, which would be accepted. The last byte closes the object, so every shorter piece is left
  // open.
  for (std::size_t length = 1; length < full.size(); ++length) {
    Load(full.substr(0, length));
    ASSERT_EQ(Saved(), PLAYED_RECORD) << "cut after " << length << " bytes";
  }
  EXPECT_EQ(_notifications, 0);
}

TEST_F(LoadedRepository, AMissingMemberKeepsTheCurrentValue) {
  // Every field differs from PLAYED_RECORD; each equipped item is owned in either record, so that
  // keeping one member never makes another change.
  const auto other = ordered_json::parse(
      R"({"Money":7,"Level":3,"Keys":1,"Username":"Other","SettingsSound":true,)"
      R"("SettingsVibration":false,"FreeSkinProgress":10,"GrowItemSkinType":"ChikensLeg",)"
      R"("UnitSkinType":"Lego","SkinsOwned":["Lego","Halk","Normal"],)"
      R"("GrowItemsOwned":["Pizza","ChikensLeg","Beer"]})");
  const auto played = ordered_json::parse(PLAYED_RECORD);

  for (const auto& [member, value] : other.items()) {
    ordered_json partial = other;
    partial.erase(member);
    ordered_json expected = other;
    // Assigning to a member that exists keeps its place, and ordered_json writes members in the
    // order they were inserted, so the dump can be compared directly with the saved text. With
    // Money left out, for example, 1500 is expected beside the other record's remaining values.
    expected[member] = played[member];

    Load(partial.dump());
    EXPECT_EQ(Saved(), expected.dump()) << "without " << member;
    // Puts the played values back, or the next member left out would keep the value from this
    // round.
    Load(PLAYED_RECORD);
  }

  Load("{}");
  EXPECT_EQ(Saved(), PLAYED_RECORD) << "an empty record keeps everything";
  Load(R"({"Money":8,"AddedLater":{"Pets":["Cat"]}})");
  EXPECT_EQ(_repository->Money.Value(), 8) << "members of a later version are passed over";
  EXPECT_EQ(_repository->Level, 12);
}

TEST_F(LoadedRepository, ObservableFieldsNotifyOnceEachWithTheCorrectedValue) {
  std::vector<int> money, keys;
  // The value is read inside the callback, so notifying before the correction would record -5 here
  // instead of 0, and 9 instead of 3 for the keys.
  auto moneySeen =
      _repository->Money.Changed.Connect([&] { money.push_back(_repository->Money.Value()); });
  auto keysSeen =
      _repository->Keys.Changed.Connect([&] { keys.push_back(_repository->Keys.Value()); });

  Load(R"({"Money":-5,"Keys":9})");

  EXPECT_EQ(money, std::vector<int>{0});
  EXPECT_EQ(keys, std::vector<int>{3});
  // The text names neither setting, yet both notify: the notification follows the load, not a
  // change of value.
  EXPECT_EQ(_notifications, 4);  // Money, Keys, SettingsSound, SettingsVibration
}

// A stored record and what the repository holds after loading it, as the saved text would
// show. Each case patches members of a new-game record.
TEST(GameDataRepository, ALoadedRecordIsMadeConsistent) {
  struct Case {
    const char* what;
    ordered_json stored;
    ordered_json held;
  };
  // Names must match exactly, so "normal" and "chikensleg" are unknown. Items added for being worn
  // go to the end: Halk alone becomes Halk, Normal. Empty lists are spelled ordered_json::array()
  // because empty braces would not make an array.
  const std::vector<Case> cases = {
      {"unknown owned names are dropped",
       {{"SkinsOwned", {"Normal", "Bogus", "normal", "Halk"}},
        {"GrowItemsOwned", {"ChikensLeg", "Cake"}}},
       {{"SkinsOwned", {"Normal", "Halk"}}, {"GrowItemsOwned", {"ChikensLeg"}}}},
      {"a repeated owned name counts once, where it first appears",
       {{"SkinsOwned", {"Halk", "Normal", "Halk", "Normal"}},
        {"GrowItemsOwned", {"Pig", "ChikensLeg", "Pig"}}},
       {{"SkinsOwned", {"Halk", "Normal"}}, {"GrowItemsOwned", {"Pig", "ChikensLeg"}}}},
      {"an unknown worn skin falls back to Normal, which is then owned",
       {{"UnitSkinType", "Halkk"}, {"SkinsOwned", {"Halk"}}},
       {{"UnitSkinType", "Normal"}, {"SkinsOwned", {"Halk", "Normal"}}}},
      {"an unknown grow-item model falls back to ChikensLeg, which is then owned",
       {{"GrowItemSkinType", "chikensleg"}, {"GrowItemsOwned", {"Pizza"}}},
       {{"GrowItemSkinType", "ChikensLeg"}, {"GrowItemsOwned", {"Pizza", "ChikensLeg"}}}},
      {"what is worn is owned",
       {{"UnitSkinType", "Gachy"}, {"GrowItemSkinType", "Donut"}},
       {{"UnitSkinType", "Gachy"},
        {"GrowItemSkinType", "Donut"},
        {"SkinsOwned", {"Normal", "Gachy"}},
        {"GrowItemsOwned", {"ChikensLeg", "Donut"}}}},
      {"empty owned lists",
       {{"SkinsOwned", ordered_json::array()}, {"GrowItemsOwned", ordered_json::array()}},
       {{"SkinsOwned", {"Normal"}}, {"GrowItemsOwned", {"ChikensLeg"}}}},
      {"level below 1", {{"Level", 0}}, {{"Level", 1}}},
      {"lowest level", {{"Level", -2147483648}}, {{"Level", 1}}},
      {"negative money", {{"Money", -1}}, {{"Money", 0}}},
      {"most money", {{"Money", 2147483647}}, {{"Money", 2147483647}}},
      {"more than three keys", {{"Keys", 4}}, {{"Keys", 3}}},
      {"negative keys", {{"Keys", -1}}, {{"Keys", 0}}},
      {"free-skin progress above 100", {{"FreeSkinProgress", 101}}, {{"FreeSkinProgress", 100}}},
      {"negative free-skin progress", {{"FreeSkinProgress", -5}}, {{"FreeSkinProgress", 0}}},
  };
  for (const Case& c : cases) {
    ordered_json stored = ordered_json::parse(NEW_GAME_RECORD);
    ordered_json held = stored;
    // Only the members a case names are replaced, and in their place, so whatever it leaves out is
    // expected to stay as in a new game.
    stored.update(c.stored);
    held.update(c.held);

    Engine::MemoryPreferenceStore store;
    store.SetString("game_savedata", stored.dump());
    GameDataRepository repository(store);
    EXPECT_EQ(SavedText(repository, store), held.dump()) << c.what;
  }
}

// A record the game cannot use is still the player's progress: it must outlive the saves that
// follow, even once the preference file's backup has been replaced too.
TEST(GameDataRepository, ARefusedRecordIsKeptAsideBeforeAnySaveReplacesIt) {
  std::string wrongType = PLAYED_RECORD;
  // The 8 characters replaced are "Keys":2 with its quotes and colon; the number becomes a string
  // and the rest of the record stays good.
  wrongType.replace(wrongType.find(R"("Keys":2)"), 8, R"("Keys":"2")");
  std::string cutOff = PLAYED_RECORD;
  // Half of the record is an object that never closes, so nothing is taken and the fresh
  // repository stays at its default of 0 money.
  cutOff.resize(cutOff.size() / 2);
  struct Case {
    const char* what;
    std::string stored;
    const char* reason;
    int money;  // what the record still gives
  };
  const Case cases[] = {
      {"a member of the wrong type", wrongType, "Keys: a number written as a string, read as 2", 1500},
      {"text that is not JSON", cutOff, "not valid JSON", 0},
      {"a record that is not an object", "[1]", "not an object", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::Testing::TempFolder folder;
    Engine::Testing::CapturedLog log;
    const std::filesystem::path prefs = folder.Path() / "prefs.json";
    // Written through a store of its own, so the one opened next has to read the record from the
    // file.
    Engine::FilePreferenceStore(prefs, log.Get()).SetString("game_savedata", c.stored);
    {
      Engine::FilePreferenceStore store(prefs, log.Get());
      GameDataRepository repository(store, log.Get());
      EXPECT_EQ(repository.Money.Value(), c.money);
      EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, c.reason));
      EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "game_savedata.rejected"));
      repository.SaveToPlayerPrefs();
      repository.Money.SetValue(10);
      // The second save matters: after a single one, the original text might still be found in the
      // file's backup, and the test would not prove that it was set aside.
      repository.SaveToPlayerPrefs();
    }
    Engine::FilePreferenceStore reopened(prefs, log.Get());
    EXPECT_EQ(reopened.GetString(GameDataRepository::PP_REJECTED_SAVE_DATA_KEY), c.stored);
    // The saves made after the refusal must be loaded as usual; the text kept aside does not come
    // back as the record.
    EXPECT_EQ(GameDataRepository(reopened, log.Get()).Money.Value(), 10);
  }
}

TEST(GameDataRepository, OnlyTheNewestRefusedRecordIsKept) {
  Engine::MemoryPreferenceStore store;
  Engine::Testing::CapturedLog log;
  store.SetString("game_savedata", "first");
  // Construction loads and refuses "first", which puts it aside; the load below must then replace
  // it with "second".
  GameDataRepository repository(store, log.Get());
  store.SetString("game_savedata", "second");
  repository.LoadFromPlayerPrefs();
  EXPECT_EQ(store.GetString(GameDataRepository::PP_REJECTED_SAVE_DATA_KEY), "second");
  EXPECT_EQ(store.GetString("game_savedata"), "second");  // left for the next save to replace

  // A usable record, or none, leaves what was kept aside alone and logs nothing.
  log.Clear();
  // This save replaces the refused text with a good record, so the next load is a usable one, and
  // the load after DeleteKey finds none at all.
  repository.SaveToPlayerPrefs();
  repository.LoadFromPlayerPrefs();
  store.DeleteKey("game_savedata");
  repository.LoadFromPlayerPrefs();
  EXPECT_EQ(store.GetString(GameDataRepository::PP_REJECTED_SAVE_DATA_KEY), "second");
  EXPECT_TRUE(log.Entries().empty());

  // A large text is kept too, up to what the preference file may hold.
  const std::string large((1 << 20) + 1, '[');
  store.SetString("game_savedata", large);
  repository.LoadFromPlayerPrefs();
  // One byte over 1 MiB, 1,048,577 in all, is still kept whole.
  EXPECT_EQ(store.GetString(GameDataRepository::PP_REJECTED_SAVE_DATA_KEY), large);
  store.SetString("game_savedata", std::string((64 << 20) + 1, '['));
  repository.LoadFromPlayerPrefs();
  // One byte over 64 MiB is too much. The text kept earlier is not dropped for it, and the warning
  // below is all that tells of the new one.
  EXPECT_EQ(store.GetString(GameDataRepository::PP_REJECTED_SAVE_DATA_KEY), large);
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "too large to keep aside"));
}

}  // namespace
}  // namespace Tolvane::Core
