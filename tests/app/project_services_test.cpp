/*
 * Takes game data on a round trip through the preference file: one ProjectServices binds its store
 * into a world, a repository saves through that store, and a second set of services on the same
 * file reads the value back. BindInto has to run before the store is resolved from the world's
 * container. A separate test covers how the file's path is chosen.
 */
#include "app/interface/project_services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/di/container.h"
#include "engine/di/injection_setup.h"
#include "game/core/game_data_repository.h"

namespace Tolvane::App {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ProjectServices, GameDataComesFromAndGoesToThePreferenceFile) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("tolvane_services_" + std::to_string(::getpid()));
  // The preference file and its folder are both absent when the first services start.
  std::filesystem::remove_all(folder);
  const auto file = folder / "prefs.json";
  {
    // The block ends the first world and its services before the file is read and opened again, so
    // the value can only come back from disk.
    ProjectServices services(file);
    Engine::World world;
    services.BindInto(world);
    auto& store = Engine::ProjectContainer(world)->Resolve<Engine::PreferenceStore>();
    // Compares addresses: the container must hand out the services' own store, not another one on
    // the same file.
    EXPECT_EQ(&store, &services.Store());
    // The game's own installer binds the game data; the program binds only what it reads from.
    EXPECT_FALSE(Engine::ProjectContainer(world)->IsBound<CoreLogic::GameDataRepository>());
    CoreLogic::GameDataRepository data(store);
    data.Money.SetValue(250);
    data.SaveToPlayerPrefs();
  }
  EXPECT_NE(ReadFile(file).find("250"), std::string::npos);
  {
    ProjectServices services(file);
    Engine::World world;
    services.BindInto(world);
    CoreLogic::GameDataRepository data(Engine::ProjectContainer(world)->Resolve<Engine::PreferenceStore>());
    EXPECT_EQ(data.Money.Value(), 250);
  }
  std::filesystem::remove_all(folder);
}

TEST(ProjectServices, PrefsFlagWinsOverTheDefaultFolder) {
  EXPECT_EQ(ProjectServices::PreferencePath(std::string("/tmp/x.json")),
            std::filesystem::path("/tmp/x.json"));
  // Without the flag the test asks only for some path, not for a particular folder.
  EXPECT_FALSE(ProjectServices::PreferencePath(std::nullopt).empty());
}

}  // namespace
}  // namespace Tolvane::App
