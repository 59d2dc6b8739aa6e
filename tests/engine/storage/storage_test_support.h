/*
 * Gives a test a disposable place on disk and a way to see what was logged. A TempFolder owns its
 * folder for the length of a scope, the free functions read, write and list files by path, and
 * CapturedLog installs a sink that stores messages in a vector for later queries.
 */
#pragma once
// Scratch folders, file helpers and a captured log for the storage tests.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/log.h"

namespace Engine::Testing {

// A fresh folder under the system's temporary folder, removed with everything in it afterwards.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp writes the chosen name over the X characters, so it needs a writable buffer, which
    // afterwards holds the real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "tolvane-storage-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    _path = pattern;
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code error;
    // A test may have taken access rights away from a folder inside. They are given back as the
    // entry is visited, before the iterator steps down into it, so that its contents can be listed
    // and removed.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(_path, error)) {
      if (entry.is_directory(error)) {
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
      }
    }
    std::filesystem::remove_all(_path, error);
  }
  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

// Gives nullopt when the file cannot be opened, while an empty file gives an empty string.
inline std::optional<std::string> ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  // The unnamed stream closes at the end of this statement, so the text is written out before the
  // function returns.
  std::ofstream(path, std::ios::binary) << text;
}

// Names of the temporaries a writer left in `folder`.
inline std::vector<std::string> Temporaries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".tmp.") != std::string::npos) names.push_back(name);
  }
  return names;
}

// A Log whose messages are kept for inspection instead of printed.
class CapturedLog {
 public:
  struct Entry {
    LogLevel level;
    std::string message;
  };

  CapturedLog()
      : _scope(_log.SetSink([this](LogLevel level, std::string_view, std::string_view message) {
          _entries.push_back({level, std::string(message)});
        })) {}

  Log& Get() { return _log; }
  const std::vector<Entry>& Entries() const { return _entries; }
  int Count(LogLevel level) const {
    int count = 0;
    for (const Entry& entry : _entries) count += entry.level == level;
    return count;
  }
  bool Contains(LogLevel level, std::string_view part) const {
    for (const Entry& entry : _entries) {
      if (entry.level == level && entry.message.find(part) != std::string::npos) return true;
    }
    return false;
  }
  void Clear() { _entries.clear(); }

 private:
  Log _log;
  std::vector<Entry> _entries;
  // Declared last so that it is built after the log and the entries its sink uses, and destroyed
  // before them.
  Log::SinkScope _scope;
};

}  // namespace Engine::Testing
