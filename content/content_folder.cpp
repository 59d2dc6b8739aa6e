/*
 * Holds one process-wide content folder and builds data file paths from its value at the time of
 * each call.
 */
#include "content/content_folder.h"

#include <utility>

namespace Tolvane::Content {

namespace {

// Created on first call, so it works even during static initialisation.
std::filesystem::path& Folder() {
  static std::filesystem::path folder = SourceContentFolder();
  return folder;
}

}  // namespace

std::filesystem::path SourceContentFolder() { return TOLVANE_CONTENT_DIR; }

const std::filesystem::path& ContentFolder() { return Folder(); }

void SetContentFolder(std::filesystem::path folder) { Folder() = std::move(folder); }

std::filesystem::path DataFile(const std::filesystem::path& name) { return Folder() / "data" / name; }

}  // namespace Tolvane::Content
