// The game started on a preference file it cannot read as it is, with no backup beside it (a
// first day of play, a file copied alone): the file's bytes are kept aside before the game writes,
// what could be read is in play, and two saves later nothing of it is lost. (A record that is
// whole JSON but has members of the wrong type is kept in the file itself; see the repository's
// tests.)
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/storage/storage_test_support.h"

namespace Tolvane::App {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) { return Engine::Testing::ReadText(path).value_or(""); }

std::vector<fs::path> DamagedCopies(const fs::path& folder) {
  std::vector<fs::path> copies;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with("prefs.json.damaged-")) copies.push_back(entry.path());
  }
  return copies;
}

// The saved record's members, as the game wrote them last.
nlohmann::json SavedRecord(const fs::path& prefs) {
  const auto file = nlohmann::json::parse(ReadAll(prefs));
  return nlohmann::json::parse(file.at("game_savedata").get<std::string>());
}

int RunGame(const fs::path& folder) {
  const std::string command =
      "cd '" + folder.string() + "' && '" + TOLVANE_BINARY + "' --headless --frames 2 --prefs prefs.json >out.txt 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DamagedPreferences, TheBytesAreKeptAsideAndWhatIsReadableStaysInPlay) {
  const std::string record = R"({\"Money\":1500,\"Level\":12,\"Keys\":2,\"Username\":\"Ann\"})";
  const std::string member = "\"game_savedata\":\"" + record + "\"";
  struct Case {
    const char* name;
    std::string contents;
    int money;  // what the game holds after the first start
  };
  const Case cases[] = {
      {"zeros after a power cut", "{" + member + "}" + std::string(4096, '\0'), 1500},
      {"garbage after the object", "{" + member + "}\x01\x02junk", 1500},
      {"the record twice, the same", "{" + member + "," + member + "}", 1500},
      {"cut after the record", "{" + member + ",\"other\":\"cut sho", 1500},
      {"a byte that is not UTF-8 in a name",
       "{\"game_savedata\":\"{\\\"Money\\\":1500,\\\"Username\\\":\\\"An\xff\\\"}\"}", 1500},
      {"the record as a number", "{\"game_savedata\":15}", 0},
      {"the record as an object", "{\"game_savedata\":{\"Money\":1500}}", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Testing::TempFolder folder;
    const fs::path prefs = folder.Path() / "prefs.json";
    std::ofstream(prefs, std::ios::binary) << c.contents;

    ASSERT_EQ(RunGame(folder.Path()), 0) << ReadAll(folder.Path() / "out.txt");
    const auto copies = DamagedCopies(folder.Path());
    ASSERT_EQ(copies.size(), 1u) << ReadAll(folder.Path() / "out.txt");
    EXPECT_EQ(ReadAll(copies[0]), c.contents);
    EXPECT_NE(ReadAll(folder.Path() / "out.txt").find(copies[0].filename().string()), std::string::npos);
    EXPECT_EQ(SavedRecord(prefs)["Money"], c.money);

    // A second start saves again, over the file and then its backup: the copy stays.
    ASSERT_EQ(RunGame(folder.Path()), 0);
    EXPECT_EQ(SavedRecord(prefs)["Money"], c.money);
    ASSERT_EQ(DamagedCopies(folder.Path()).size(), 1u);
    EXPECT_EQ(ReadAll(copies[0]), c.contents);
  }
}

}  // namespace
}  // namespace Tolvane::App
