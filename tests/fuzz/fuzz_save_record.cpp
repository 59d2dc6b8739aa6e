// Any bytes as the preferences file: the store and the save record must read them without harm,
// and whatever the game makes of them must come back unchanged through a save and a load. The
// first save may normalise what it read (clamped numbers, unknown skins dropped); the second, made
// from a fresh load of the first, must write exactly the same text.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/storage/file_preference_store.h"
#include "engine/storage/file_reader.h"
#include "engine/util/log.h"
#include "game/core/game_data_repository.h"

namespace {

using Tolvane::Core::GameDataRepository;

// Every run rewrites the same folder: in memory where the system offers one, since each save
// syncs. It goes when the fuzzer exits.
struct ScratchFolder {
  std::filesystem::path path;
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

const std::filesystem::path& Folder() {
  static const ScratchFolder folder{[] {
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    return base / ("tolvane-fuzz-save-" + std::to_string(::getpid()));
  }()};
  return folder.path;
}

// What the game leaves on disk: the file's text, with the record the store holds.
struct Saved {
  std::string file;
  std::string record;
};

std::string FileText(const std::filesystem::path& path) {
  auto text = Engine::ReadFileText(path, Engine::FilePreferenceStore::MaxFileBytes);
  if (!text || !text.Value()) return "(no file)";
  return *text.Value();
}

Saved LoadAndSave(const std::filesystem::path& path, Engine::Log& log) {
  Engine::FilePreferenceStore store(path, log);
  GameDataRepository repository(store, log);
  repository.SaveToPlayerPrefs();
  return {FileText(path), store.GetString(GameDataRepository::PP_SAVE_DATA_KEY)};
}

[[noreturn]] void Mismatch(const char* what, const std::string& first, const std::string& second) {
  std::fprintf(stderr, "the %s changed between the first and the second save\nfirst:  %s\nsecond: %s\n", what,
               first.c_str(), second.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& folder = Folder();
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path path = folder / "prefs.json";
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }

  Engine::Log log;
  bool reloading = false;
  auto sink = log.SetSink([&](Engine::LogLevel level, std::string_view context, std::string_view message) {
    // Only the first load meets the fuzzed bytes; the record read again is the game's own and must
    // be taken whole. (The store may still pass over members of the fuzzed file that it kept.)
    const bool refused = level == Engine::LogLevel::Error || context == "GameDataRepository";
    if (reloading && refused) {
      std::fprintf(stderr, "logged on reading the game's own save: %.*s\n", static_cast<int>(message.size()),
                   message.data());
      std::abort();
    }
  });

  const Saved first = LoadAndSave(path, log);
  reloading = true;
  const Saved second = LoadAndSave(path, log);
  if (second.record != first.record) Mismatch("record", first.record, second.record);
  if (second.file != first.file) Mismatch("preferences file", first.file, second.file);
  return 0;
}
