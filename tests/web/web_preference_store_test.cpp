#include "app/web/web_preference_store.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "tests/engine/storage/storage_test_support.h"

namespace Tolvane::App::Web {
namespace {

using Engine::Testing::CapturedLog;
using Engine::Testing::TempFolder;

// localStorage as a map, which can be told to refuse writes the way a full one does.
class FakeStorage final : public ByteStorage {
 public:
  std::optional<std::string> Read(const std::string& name) const override {
    const auto it = values.find(name);
    return it == values.end() ? std::nullopt : std::optional(it->second);
  }
  bool Write(const std::string& name, const std::string& bytes) override {
    if (full) return false;
    values[name] = bytes;
    return true;
  }
  void Remove(const std::string& name) override { values.erase(name); }

  std::map<std::string, std::string> values;
  bool full = false;
};

// Each store is a fresh page visit: a new memory file system, the same storage.
struct WebPreferenceStoreTest : ::testing::Test {
  WebPreferenceStore Visit() {
    ++visits;
    return WebPreferenceStore(storage, folder.Path() / std::to_string(visits) / "prefs.json", "save",
                              log.Get());
  }

  TempFolder folder;
  FakeStorage storage;
  CapturedLog log;
  int visits = 0;
};

TEST_F(WebPreferenceStoreTest, TheRecordComesBackOnTheNextVisit) {
  {
    WebPreferenceStore store = Visit();
    store.SetString("Money", "120");
    store.SetString("Username", "Åsa 名前");
    store.SetString("Level", "3");
    store.DeleteKey("Level");
    EXPECT_FALSE(store.HasUnkeptChanges());
  }
  WebPreferenceStore next = Visit();
  EXPECT_EQ(next.GetString("Money"), "120");
  EXPECT_EQ(next.GetString("Username"), "Åsa 名前");
  EXPECT_FALSE(next.HasKey("Level"));
  // The previous record is kept beside it, as on the desktop.
  EXPECT_TRUE(storage.values.contains("save.bak"));
}

// Storage is as untrusted as a file: whatever it holds, the record falls back to the backup, or
// to nothing, and the game starts.
TEST_F(WebPreferenceStoreTest, ADamagedOrHugeRecordFallsBackToTheBackup) {
  const std::string backup = R"({"Money":"50"})";
  const std::string huge(Engine::FilePreferenceStore::MaxFileBytes + 1, '{');
  for (const std::string& main : {std::string("{\"Money\": "), std::string("[1, 2]"), huge}) {
    SCOPED_TRACE(main.substr(0, 20));
    storage.values = {{"save", main}, {"save.bak", backup}};
    WebPreferenceStore store = Visit();
    EXPECT_EQ(store.GetString("Money"), "50");
  }
  storage.values = {{"save", "nonsense"}, {"save.bak", "also nonsense"}};
  WebPreferenceStore store = Visit();
  EXPECT_FALSE(store.HasKey("Money"));
  store.SetString("Money", "7");
  EXPECT_EQ(Visit().GetString("Money"), "7");
}

// A full storage refuses the copy: the game plays on from memory, the stored pair stays the last
// good one, and the next change once there is room keeps everything.
TEST_F(WebPreferenceStoreTest, ARefusedCopyKeepsTheOldPairAndIsRetried) {
  WebPreferenceStore store = Visit();
  store.SetString("Money", "10");
  store.SetString("Money", "20");
  const auto keptBefore = storage.values;

  storage.full = true;
  store.SetString("Money", "30");
  EXPECT_TRUE(store.HasUnkeptChanges());
  EXPECT_EQ(store.GetString("Money"), "30");
  EXPECT_EQ(storage.values, keptBefore);
  EXPECT_FALSE(log.Entries().empty());

  storage.full = false;
  store.SetString("Keys", "2");
  EXPECT_FALSE(store.HasUnkeptChanges());
  WebPreferenceStore next = Visit();
  EXPECT_EQ(next.GetString("Money"), "30");
  EXPECT_EQ(next.GetString("Keys"), "2");
}

}  // namespace
}  // namespace Tolvane::App::Web
