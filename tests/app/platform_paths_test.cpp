/*
 * Checks how the program finds its own folder, its content and its fonts. The folder tests build
 * small trees under a temporary root and compare the paths that FindAssetFolders and
 * ProgramFolderFromCommand return. A content folder counts only when it has data/levels in it,
 * which is what MakeContent creates; otherwise the given source path is the answer. The font tests
 * use no such tree: they look at the source tree's faces and at fonts installed on the machine, so
 * their result depends on both.
 */
#include "app/desktop/platform_paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/render/glyph_cache.h"

namespace Tolvane::App {
namespace {

class AssetFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time apart; the removal clears what
    // an interrupted run with the same id may have left.
    _root = std::filesystem::temp_directory_path() / ("tolvane_assets_" + std::to_string(::getpid()));
    std::filesystem::remove_all(_root);
  }
  void TearDown() override { std::filesystem::remove_all(_root); }

  void MakeContent(const std::filesystem::path& content) {
    // Empty folders are enough to be recognised, and the missing parents, the root included, are
    // made on the way.
    std::filesystem::create_directories(content / "data" / "levels");
  }

  std::filesystem::path _root;
  // No test creates this folder; it is only compared as a path.
  const std::filesystem::path _source = "/source/content";
};

TEST_F(AssetFoldersTest, AnInstalledProgramReadsTheShareFolderBesideItsBin) {
  MakeContent(_root / "share" / "tolvane" / "content");
  std::filesystem::create_directories(_root / "bin");
  const AssetFolders found = FindAssetFolders(_root / "bin", _source);
  EXPECT_EQ(found.content, _root / "share" / "tolvane" / "content");
  EXPECT_EQ(found.fonts, _root / "share" / "tolvane" / "content" / "fonts");
}

TEST_F(AssetFoldersTest, AProgramWithItsContentBesideItReadsThat) {
  MakeContent(_root / "game" / "content");
  EXPECT_EQ(FindAssetFolders(_root / "game", _source).content, _root / "game" / "content");
}

TEST_F(AssetFoldersTest, ABuildFolderReadsTheSourceTree) {
  std::filesystem::create_directories(_root / "build");
  // A content folder without levels is not the game's (a build folder's own "content" objects).
  std::filesystem::create_directories(_root / "build" / "content");
  const AssetFolders found = FindAssetFolders(_root / "build", _source);
  EXPECT_EQ(found.content, _source);
  EXPECT_EQ(found.fonts, _source / "fonts");
}

TEST_F(AssetFoldersTest, WithoutProcTheProgramIsFoundAsTheShellFoundIt) {
  std::filesystem::create_directories(_root / "bin");
  // The file is empty and has no execute permission, so being present is enough for it to be
  // found.
  std::ofstream(_root / "bin" / "tolvane") << "";
  const std::string bin = (_root / "bin").string();
  struct Case {
    std::string argv0;
    std::string path;
    std::filesystem::path folder;
  };
  // A bare name is searched for along the path list, passing over the folder that does not exist.
  // A name with slashes is found even with an empty list. The last three give an empty path: no
  // folder in the list has the name, the named file is missing, or there is no name at all.
  for (const Case& c : std::vector<Case>{{"tolvane", "/nonexistent:" + bin, _root / "bin"},
                                         {(_root / "bin" / "tolvane").string(), "", _root / "bin"},
                                         {"tolvane", "/nonexistent", {}},
                                         {(_root / "bin" / "missing").string(), bin, {}},
                                         {"", bin, {}}}) {
    EXPECT_EQ(ProgramFolderFromCommand(c.argv0, c.path), c.folder) << c.argv0 << " in " << c.path;
  }
}

TEST(FindFonts, TheShippedFacesComeFirstAndEveryFallbackHasAFile) {
  const std::filesystem::path shipped = std::filesystem::path(TOLVANE_SOURCE_DIR) / "content" / "fonts";
  const FontFiles fonts = FindFonts(shipped);
  EXPECT_EQ(fonts.regular, (shipped / "DejaVuSans.ttf").string());
  EXPECT_EQ(fonts.bold, (shipped / "DejaVuSans-Bold.ttf").string());
  // Equal sizes mean that no default fallback was dropped for want of a file.
  ASSERT_EQ(fonts.fallbacks.size(), DefaultFallbackFontPaths.size());
  for (const std::string& file : fonts.fallbacks) EXPECT_TRUE(std::filesystem::exists(file)) << file;
}

TEST(FindFonts, WithoutShippedFacesTheSystemsAreFound) {
  const FontFiles fonts = FindFonts("/nonexistent/fonts");
  EXPECT_TRUE(std::filesystem::exists(fonts.regular)) << fonts.regular;
  EXPECT_TRUE(std::filesystem::exists(fonts.bold)) << fonts.bold;
  // Both existing is not enough: the regular face standing in for the bold one would pass the two
  // checks above.
  EXPECT_NE(fonts.regular, fonts.bold);
}

}  // namespace
}  // namespace Tolvane::App
