#include "engine/storage/file_preference_store.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/file_reader.h"
#include "engine/storage/preference_salvage.h"
#include "engine/util/json_writer.h"

namespace Engine {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view LogContext = "Preferences";

// The first `maxBytes` of a regular file that is larger than that; nullopt when it cannot be read.
std::optional<std::string> ReadHead(const fs::path& path, std::size_t maxBytes) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::string text(maxBytes, '\0');
  in.read(text.data(), static_cast<std::streamsize>(maxBytes));
  if (in.bad()) return std::nullopt;
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

// "20270102-191000.123456": UTC to the microsecond, so that copies sort by name in the order they
// were made.
std::string TimeStamp(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  const auto micros =
      std::chrono::duration_cast<std::chrono::microseconds>(when.time_since_epoch()).count() % 1000000;
  std::tm utc{};
  ::gmtime_r(&seconds, &utc);
  char text[40];
  const std::size_t length = std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  std::snprintf(text + length, sizeof text - length, ".%06lld", static_cast<long long>(micros));
  return text;
}

std::string DamagedPrefix(const fs::path& path) { return path.filename().string() + ".damaged-"; }

// A name for a new copy of `path` that nothing has yet and that sorts after the copies made before.
fs::path FreeDamagedName(const fs::path& path) {
  auto when = std::chrono::system_clock::now();
  std::error_code error;
  while (true) {
    fs::path name = path.string() + ".damaged-" + TimeStamp(when);
    if (!fs::exists(fs::symlink_status(name, error))) return name;
    when += std::chrono::microseconds(1);
  }
}

void RemoveOldDamagedCopies(const fs::path& path, std::size_t keep) {
  const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  const std::string prefix = DamagedPrefix(path);
  std::vector<fs::path> copies;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code typeError;
    if (it->path().filename().string().starts_with(prefix) && it->is_regular_file(typeError)) {
      copies.push_back(it->path());
    }
  }
  if (copies.size() <= keep) return;
  std::sort(copies.begin(), copies.end());
  for (std::size_t i = 0; i + keep < copies.size(); ++i) fs::remove(copies[i], error);
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::filesystem::path path, Log& log)
    : _writer(std::move(path)), _log(log) {
  Lock();
  _writer.RemoveStaleTemporaries();
  Load();
}

void FilePreferenceStore::Lock() {
  // A file in a folder that does not exist yet cannot be in use; the first write takes the lock.
  const fs::path folder = Path().parent_path().empty() ? fs::path(".") : Path().parent_path();
  std::error_code error;
  if (!fs::is_directory(folder, error)) return;
  bool heldByAnother = false;
  auto lock = FileLock::Take(Path(), &heldByAnother);
  if (lock) {
    _lock = std::move(lock).Value();
  } else if (heldByAnother) {
    throw PreferenceFileInUse(lock.Error());
  } else {
    // A read-only folder: the store still reads, and its writes fail on their own.
    _log.Warning(LogContext, lock.Error());
  }
}

std::string FilePreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
  const auto it = _values.find(key);
  return it == _values.end() ? fallback : it->second;
}

bool FilePreferenceStore::HasKey(const std::string& key) const { return _values.contains(key); }

void FilePreferenceStore::SetString(const std::string& key, const std::string& value) {
  const auto it = _values.find(key);
  // Setting an equal value costs no disk write, except after a failed write: then even an
  // unchanged value triggers another attempt.
  if (it != _values.end() && it->second == value && !_unsaved) return;
  _values[key] = value;
  WriteAll();
}

void FilePreferenceStore::DeleteKey(const std::string& key) {
  // erase returns 0 for an absent key, which needs no write unless an earlier one is still owed.
  if (_values.erase(key) == 0 && !_unsaved) return;
  WriteAll();
}

bool FilePreferenceStore::Save() { return !_unsaved || WriteAll(); }

void FilePreferenceStore::Load() {
  ReadFile main = ReadFrom(Path());
  if (main.outcome == LoadOutcome::Loaded) {
    _values = std::move(main.values);
    _fileIsGood = true;
    return;
  }
  // The damaged file must not become the backup: the backup is the only good copy left.
  _fileIsGood = false;
  if (main.outcome == LoadOutcome::Damaged && !KeepDamaged(Path())) _moveDamagedAside = true;

  const fs::path backupPath = _writer.BackupPath();
  ReadFile backup = ReadFrom(backupPath);
  // The backup is replaced once the file is good again: a damaged one is kept aside as well.
  if (backup.outcome == LoadOutcome::Damaged) KeepDamaged(backupPath);

  // A good backup is a whole file the store wrote; what a damaged file still holds may itself be
  // damaged (a value cut short), so it only fills in what the backup lacks.
  const std::size_t salvaged = main.values.size();
  _values = std::move(main.values);
  for (auto& [key, value] : backup.values) _values.insert_or_assign(key, std::move(value));

  if (backup.outcome == LoadOutcome::Loaded) {
    _log.Warning(LogContext, "read the backup " + backupPath.string() + " because " + Path().string() +
                                 (main.outcome == LoadOutcome::Missing ? " is missing" : " is damaged"));
  } else if (salvaged > 0) {
    _log.Warning(LogContext, "took " + std::to_string(salvaged) + " value(s) from the damaged " + Path().string());
  } else if (main.outcome == LoadOutcome::Damaged) {
    _log.Error(LogContext, "starting with no preferences: " + Path().string() + " and its backup are unusable");
  }
}

FilePreferenceStore::ReadFile FilePreferenceStore::ReadFrom(const std::filesystem::path& path) {
  ReadFile read;
  std::optional<std::string> text;
  if (auto whole = ReadFileText(path, MaxFileBytes); !whole) {
    _log.Warning(LogContext, whole.Error());
    read.outcome = LoadOutcome::Damaged;
    // Of a file too large to take whole, what the store could have written is at its start.
    text = ReadHead(path, MaxFileBytes);
    if (!text) return read;
  } else if (!whole.Value()) {
    return read;
  } else {
    text = std::move(*whole.Value());
  }

  SalvagedPreferences salvaged = SalvagePreferences(*text);
  read.values = std::move(salvaged.values);
  if (salvaged.clean && read.outcome != LoadOutcome::Damaged) {
    read.outcome = LoadOutcome::Loaded;
    return read;
  }
  if (read.outcome == LoadOutcome::Damaged) return read;
  read.outcome = LoadOutcome::Damaged;
  std::string what;
  const auto add = [&what](const std::string& part) { what += (what.empty() ? "" : ", ") + part; };
  if (salvaged.cutShort) add("not a whole JSON object");
  if (salvaged.trailing) add("something follows the object");
  if (salvaged.skipped > 0) add(std::to_string(salvaged.skipped) + " member(s) that are not strings or differ between two copies");
  if (salvaged.repeated > 0) add(std::to_string(salvaged.repeated) + " member(s) written twice");
  if (what.empty()) add("bytes that are not UTF-8");
  _log.Warning(LogContext, path.string() + ": " + what);
  return read;
}

bool FilePreferenceStore::KeepDamaged(const std::filesystem::path& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return true;  // a folder or a device: nothing we replace
  const fs::path copy = FreeDamagedName(path);
  fs::copy_file(path, copy, fs::copy_options::none, error);
  if (error) {
    fs::remove(copy, error);
    _log.Error(LogContext, "could not keep a copy of the damaged " + path.string() + " as " + copy.string() +
                               ": " + error.message() + "; it is moved aside before anything replaces it");
    return false;
  }
  _log.Warning(LogContext, "kept the damaged " + path.string() + " as " + copy.string());
  RemoveOldDamagedCopies(path, KeptDamagedCopies);
  return true;
}

bool FilePreferenceStore::WriteAll() {
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [key, value] : _values) document[key] = value;
  const std::string text = WriteCompact(document);

  const auto fail = [this](const std::string& why) {
    _log.Error(LogContext, "could not save " + Path().string() + ": " + why);
    _unsaved = true;
    return false;
  };
  if (text.size() > MaxFileBytes) {
    return fail("the preferences would take " + std::to_string(text.size()) + " bytes, more than the limit of " +
                std::to_string(MaxFileBytes));
  }
  if (!_lock.Held()) {
    std::error_code error;
    fs::create_directories(Path().parent_path().empty() ? fs::path(".") : Path().parent_path(), error);
    bool heldByAnother = false;
    if (auto lock = FileLock::Take(Path(), &heldByAnother)) {
      _lock = std::move(lock).Value();
    } else if (heldByAnother) {
      return fail(lock.Error());
    }
  }
  if (_moveDamagedAside) {
    // No room for a copy: the damaged file itself goes aside, which needs none.
    const fs::path aside = FreeDamagedName(Path());
    if (::rename(Path().c_str(), aside.c_str()) != 0 && errno != ENOENT) {
      return fail("the damaged file could not be moved aside to " + aside.string());
    }
    _log.Warning(LogContext, "moved the damaged " + Path().string() + " to " + aside.string());
    _moveDamagedAside = false;
  }
  std::string backupFailure;
  if (Status written = _writer.Replace(text, _fileIsGood, &backupFailure); !written) return fail(written.Error());
  if (!backupFailure.empty()) {
    // The file is what matters; the backup is made again from it at the next write.
    _log.Error(LogContext, "saved " + Path().string() + " but could not back it up: " + backupFailure);
  }
  _fileIsGood = true;
  _unsaved = false;
  return true;
}

// With HOME=/home/u and no usable XDG_DATA_HOME, "demo" gives
// /home/u/.local/share/demo/prefs.json. An unset or empty HOME falls back to the user database,
// and then to the current folder.
std::filesystem::path DefaultPreferencePath(std::string_view appName) {
  std::filesystem::path dataHome;
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    dataHome = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
      const passwd* user = ::getpwuid(::getuid());
      home = user != nullptr ? user->pw_dir : nullptr;
    }
    dataHome = std::filesystem::path(home != nullptr ? home : ".") / ".local" / "share";
  }
  return dataHome / std::filesystem::path(appName) / "prefs.json";
}

}  // namespace Engine
