/*
 * Finds the content, fonts and user data folder by trying a list of places in order and taking the
 * first that answers. ProgramFolder gives the folder that FindAssetFolders searches around, and
 * the fonts folder that returns is what FindFonts expects. Filesystem checks take an error code,
 * so a place that cannot be read counts as absent and the search moves on.
 */
#include "app/desktop/platform_paths.h"

#include <SDL.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <array>
#include <memory>
#include <string_view>
#include <system_error>

#include "app/render/glyph_cache.h"
#include "app/render/renderer.h"

namespace Tolvane::App {

namespace {

constexpr const char* AppName = "tolvane";

// Tests for data/levels rather than the folder alone, so an unrelated or empty "content" folder is
// passed over.
bool HasContent(const std::filesystem::path& folder) {
  std::error_code error;
  return std::filesystem::is_directory(folder / "data" / "levels", error);
}

// What to ask fontconfig for, plus a path that serves twice: its file name picks among several
// matches, and the whole path is the last resort. The view does not own its text, which must
// outlive the lookup.
struct WantedFont {
  const char* family;
  int weight;  // fontconfig's scale: 80 regular, 200 bold
  std::string_view debianPath;
};

// The two faces the interface is drawn in, and the fallbacks in the order the glyph cache asks
// them (see DefaultFallbackFontPaths for why these).
constexpr WantedFont RegularFont{"DejaVu Sans", FC_WEIGHT_REGULAR, DefaultFontPath};
constexpr WantedFont BoldFont{"DejaVu Sans", FC_WEIGHT_BOLD, DefaultBoldFontPath};
// The family of each of the glyph cache's fallback files, by file name.
struct FallbackFamily {
  std::string_view fileName;
  const char* family;
};
// Matched by file name against DefaultFallbackFontPaths. A path added there without a row here
// still works, but is used as it stands and never looked up through fontconfig.
constexpr std::array<FallbackFamily, 4> FallbackFamilies{{{"DroidSansFallbackFull.ttf", "Droid Sans Fallback"},
                                                         {"NanumSquareR.ttf", "NanumSquare"},
                                                         {"FreeSans.ttf", "FreeSans"},
                                                         {"FreeSerif.ttf", "FreeSerif"}}};

struct FontSetDeleter {
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct ObjectSetDeleter {
  void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};

// The upright, normal-width file of `family` at `weight` that fontconfig knows; where several
// match, the one named like Debian's (so every machine draws with the same file), else the first
// by path. Empty when fontconfig knows none.
std::string LookUpFont(const WantedFont& wanted) {
  if (FcInit() == FcFalse) return {};
  std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(wanted.family));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, wanted.weight);
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddInteger(pattern.get(), FC_WIDTH, FC_WIDTH_NORMAL);
  // Only the file property is asked for, so the patterns in the result carry nothing else to read.
  std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetBuild(FC_FILE, nullptr));
  std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(nullptr, pattern.get(), objects.get()));
  if (!fonts) return {};
  std::vector<std::string> files;
  for (int i = 0; i < fonts->nfont; ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch && file != nullptr) {
      // The text belongs to the font set, so it is copied before the set is destroyed on return.
      files.emplace_back(reinterpret_cast<const char*>(file));
    }
  }
  if (files.empty()) return {};
  // Fontconfig promises no order; sorting makes the first file the same from run to run.
  std::sort(files.begin(), files.end());
  const std::string debianName = std::filesystem::path(wanted.debianPath).filename().string();
  const auto named = std::find_if(files.begin(), files.end(), [&](const std::string& file) {
    return std::filesystem::path(file).filename() == debianName;
  });
  return named != files.end() ? *named : files.front();
}

// Tries the shipped file, then fontconfig, then falls back to the Debian path without checking
// that it exists. The result is therefore never empty, but opening it may still fail.
std::string FindFont(const std::filesystem::path& shipped, const WantedFont& wanted) {
  std::error_code error;
  const std::filesystem::path ours = shipped / std::filesystem::path(wanted.debianPath).filename();
  if (!shipped.empty() && std::filesystem::is_regular_file(ours, error)) return ours.string();
  std::string found = LookUpFont(wanted);
  return found.empty() ? std::string(wanted.debianPath) : found;
}

}  // namespace

AssetFolders FindAssetFolders(const std::filesystem::path& programFolder,
                              const std::filesystem::path& sourceContent) {
  // For /opt/game/bin this tries /opt/game/share/tolvane, then /opt/game/bin/share/tolvane.
  for (const std::filesystem::path& share :
       {programFolder.parent_path() / "share" / AppName, programFolder / "share" / AppName}) {
    if (HasContent(share / "content")) return {share / "content", share / "content" / "fonts"};
  }
  if (HasContent(programFolder / "content")) return {programFolder / "content", programFolder / "content" / "fonts"};
  // Returned unchecked, so a missing source folder shows only when the content is read.
  return {sourceContent, sourceContent / "fonts"};
}

std::filesystem::path ProgramFolderFromCommand(std::string_view argv0, std::string_view searchPath) {
  std::error_code error;
  if (argv0.empty()) return {};
  // A slash means the name is a path, and PATH is not consulted even when no file is there.
  if (argv0.find('/') != std::string_view::npos) {
    const std::filesystem::path program = std::filesystem::absolute(std::filesystem::path(argv0), error);
    return error || !std::filesystem::is_regular_file(program, error) ? std::filesystem::path{}
                                                                       : program.parent_path();
  }
  while (!searchPath.empty()) {
    // With "/usr/bin:/bin" the first pass takes "/usr/bin" and leaves "/bin"; the second finds no
    // colon, takes the rest and empties searchPath, which ends the loop.
    const std::size_t colon = searchPath.find(':');
    const std::string_view entry = searchPath.substr(0, colon);
    searchPath = colon == std::string_view::npos ? std::string_view{} : searchPath.substr(colon + 1);
    // An empty entry is the working folder, as the shell reads PATH.
    const std::filesystem::path folder = entry.empty() ? std::filesystem::path(".") : std::filesystem::path(entry);
    if (std::filesystem::is_regular_file(folder / argv0, error)) {
      // A relative entry is made absolute now, so the result stays right if the working folder
      // changes later.
      return std::filesystem::absolute(folder, error);
    }
  }
  return {};
}

std::filesystem::path ProgramFolder(const char* argv0) {
  // SDL allocates the string, so SDL_free has to release it; a null result is simply not freed.
  std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
  // SDL ends the folder with a separator; without it parent_path() is the folder's parent.
  if (base) return std::filesystem::path(base.get()).parent_path();
  const char* path = std::getenv("PATH");
  // Either pointer may be null, and a string_view must not be built from null, hence the empty
  // strings.
  return ProgramFolderFromCommand(argv0 != nullptr ? argv0 : "", path != nullptr ? path : "");
}

std::filesystem::path UserDataFolder() {
  std::unique_ptr<char, decltype(&SDL_free)> folder(SDL_GetPrefPath("", AppName), SDL_free);
  if (!folder) return {};
  return std::filesystem::path(folder.get()).parent_path();
}

FontFiles FindFonts(const std::filesystem::path& shippedFonts) {
  FontFiles fonts{FindFont(shippedFonts, RegularFont), FindFont(shippedFonts, BoldFont), {}};
  for (const std::string& debianPath : DefaultFallbackFontPaths) {
    const std::string fileName = std::filesystem::path(debianPath).filename().string();
    const auto known = std::find_if(FallbackFamilies.begin(), FallbackFamilies.end(),
                                    [&](const FallbackFamily& f) { return f.fileName == fileName; });
    // The empty shipped folder makes FindFont skip its first step, so fallbacks come from
    // fontconfig or the Debian path. One entry is added per default path, which keeps the order of
    // preference.
    fonts.fallbacks.push_back(known == FallbackFamilies.end()
                                  ? debianPath
                                  : FindFont({}, WantedFont{known->family, FC_WEIGHT_REGULAR, debianPath}));
  }
  return fonts;
}

}  // namespace Tolvane::App
