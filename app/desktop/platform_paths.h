#pragma once
// Where the desktop program finds what it reads and where it keeps what it writes. Installed, the
// program sits in PREFIX/bin and its content (data/, fonts/) in PREFIX/share/tolvane/content; run
// from a build folder, beside no such folder, it reads the source tree's content. The save and the
// log live in the platform's per-user data folder for the game.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tolvane::App {

struct AssetFolders {
  // Holds data/ (levels, products, loot, name pools).
  std::filesystem::path content;
  // The fonts shipped with the game.
  std::filesystem::path fonts;
};

// The content that belongs to a program in `programFolder`: PREFIX/share/tolvane/content for
// PREFIX/bin, else share/tolvane/content or content beside the program, else the source tree's
// content (`sourceContent`): a build folder has none of its own.
AssetFolders FindAssetFolders(const std::filesystem::path& programFolder,
                              const std::filesystem::path& sourceContent);

// The folder the running program was started from: SDL_GetBasePath, else (without /proc, in a
// bare chroot) the folder of `argv0` as the shell found it, given as a path or through PATH.
std::filesystem::path ProgramFolder(const char* argv0);

// The folder of the program the shell would start as `argv0`: a path with a slash is taken
// relative to the working folder, a bare name is looked up in `searchPath` (PATH's form). Empty
// when no such program is found.
std::filesystem::path ProgramFolderFromCommand(std::string_view argv0, std::string_view searchPath);

// The per-user folder for the game's save and log (SDL_GetPrefPath: $XDG_DATA_HOME/tolvane or
// ~/.local/share/tolvane on Linux), made if missing. Empty when there is none.
std::filesystem::path UserDataFolder();

// The interface's two faces and the fallbacks for scripts they lack.
struct FontFiles {
  std::string regular;
  std::string bold;
  std::vector<std::string> fallbacks;
};

// The shipped fonts where they are; else each one looked up by its family through fontconfig;
// else the paths Debian's font packages use.
FontFiles FindFonts(const std::filesystem::path& shippedFonts);

}  // namespace Tolvane::App
