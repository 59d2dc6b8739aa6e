#pragma once
// The preference store the game ships with: string values by key, kept as one JSON object in a file
// that every change rewrites atomically and durably (see AtomicFileWriter). The file before the last
// change is kept as `<path>.bak` and read when the file itself is missing or damaged.
//
// A write that fails (read-only folder, full disk, I/O error) is logged and leaves the file as it
// was; the values stay in memory and the next change, or Save(), writes all of them again. A backup
// that cannot be made does not stop the write: it is logged and made at the next write.
//
// The file is untrusted: whatever it holds, only its string members are taken. A file that is not
// exactly what the store writes (cut short, garbage after it, a member twice, a member that is not
// a string, bytes that are not UTF-8, too large) is copied aside byte for byte as
// `<path>.damaged-<UTC time>` before anything can overwrite it (the newest three copies are kept),
// and every string member that can still be read from it is taken, over what the backup holds.
//
// One program uses a file at a time: the store holds a lock (`<path>.lock`) while it lives, and a
// store opened on a file that another program holds throws PreferenceFileInUse.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "engine/storage/atomic_file_writer.h"
#include "engine/storage/file_lock.h"
#include "engine/storage/preference_store.h"
#include "engine/util/log.h"

namespace Engine {

// Another running program holds the preference file.
class PreferenceFileInUse : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FilePreferenceStore final : public PreferenceStore {
 public:
  // Files larger than this are never written; of a larger file only this much is read.
  static constexpr std::size_t MaxFileBytes = 64u << 20;
  // How many copies of damaged files are kept beside the file.
  static constexpr std::size_t KeptDamagedCopies = 3;

  // Locks and reads the file (and its backup when needed) at once. `log` must outlive the store.
  explicit FilePreferenceStore(std::filesystem::path path, Log& log = DefaultLog());

  std::string GetString(const std::string& key, const std::string& fallback = "") const override;
  bool HasKey(const std::string& key) const override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;

  // Writes every value now if an earlier write failed; true when the file holds them all.
  bool Save();
  // True while the file lags behind memory because a write failed.
  bool HasUnsavedChanges() const { return _unsaved; }

  const std::filesystem::path& Path() const { return _writer.Path(); }
  // For tests: make chosen steps of the next writes fail.
  void SetFaultHook(AtomicFileWriter::FaultHook hook) { _writer.SetFaultHook(std::move(hook)); }

 private:
  enum class LoadOutcome { Loaded, Missing, Damaged };
  struct ReadFile {
    LoadOutcome outcome = LoadOutcome::Missing;
    std::map<std::string, std::string, std::less<>> values;
  };

  void Lock();
  void Load();
  ReadFile ReadFrom(const std::filesystem::path& path);
  // Copies a damaged file aside; false when that failed.
  bool KeepDamaged(const std::filesystem::path& path);
  bool WriteAll();

  AtomicFileWriter _writer;
  Log& _log;
  FileLock _lock;
  // A damaged file that could not be copied aside is moved aside before the first write instead.
  bool _moveDamagedAside = false;
  std::map<std::string, std::string, std::less<>> _values;
  // The file on disk parsed (or we wrote it), so it may replace the backup on the next write.
  bool _fileIsGood = false;
  bool _unsaved = false;
};

// Where preferences live for this user when the front end gives no folder of its own:
// $XDG_DATA_HOME/<app>/prefs.json, else ~/.local/share/<app>/prefs.json.
std::filesystem::path DefaultPreferencePath(std::string_view appName);

}  // namespace Engine
