#pragma once
// Where the game's data files (levels, products, loot, name pools) are read from: the folder that
// holds data/. The program sets it once at start-up, before anything is loaded, from where it finds
// itself installed; until then it is the source tree's content folder, which is what the tests and
// a program run from its build folder read.
#include <filesystem>

namespace Tolvane::Content {

const std::filesystem::path& ContentFolder();

// The folder the source tree's content lives in, as the build saw it.
std::filesystem::path SourceContentFolder();

// Meant for start-up only: assets already loaded keep the files they were read from.
void SetContentFolder(std::filesystem::path folder);

// ContentFolder()/data/<name>.
std::filesystem::path DataFile(const std::filesystem::path& name);

}  // namespace Tolvane::Content
