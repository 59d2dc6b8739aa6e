/*
 * Holds the preferences in a map that is filled once, at construction, and written out whole as
 * one JSON object after a change. Load tries the file and then its backup, and notes in
 * _fileIsGood whether the file on disk may become the next backup. Setting and deleting change the
 * map first and then go through WriteAll, so after a failed write the new state is still readable
 * and _unsaved makes the next call try again.
 */
#include "engine/storage/file_preference_store.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/storage/file_reader.h"
#include "engine/util/json_reader.h"
#include "engine/util/json_writer.h"

namespace Engine {

namespace {

constexpr std::string_view LogContext = "Preferences";
// We only ever write a flat object; a little room is left for hand edits.
constexpr int MaxDepth = 16;

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::filesystem::path path, Log& log)
    : _writer(std::move(path)), _log(log) {
  _writer.RemoveStaleTemporaries();
  Load();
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
  const LoadOutcome main = LoadFrom(Path());
  if (main == LoadOutcome::Loaded) {
    _fileIsGood = true;
    return;
  }
  // The damaged file must not become the backup: the backup is the only good copy left.
  _fileIsGood = false;
  const std::filesystem::path backup = _writer.BackupPath();
  // Even when the backup loads, _fileIsGood stays false, so the next write replaces the main file
  // and leaves the backup alone; the write after that may replace the backup.
  const LoadOutcome fallback = LoadFrom(backup);
  // Both files missing, as on a first run, logs nothing here.
  if (fallback == LoadOutcome::Loaded) {
    _log.Warning(LogContext, "read the backup " + backup.string() + " because " + Path().string() +
                                 (main == LoadOutcome::Missing ? " is missing" : " is damaged"));
  } else if (main == LoadOutcome::Damaged) {
    _log.Error(LogContext, "starting with no preferences: " + Path().string() + " and its backup are unusable");
  }
}

FilePreferenceStore::LoadOutcome FilePreferenceStore::LoadFrom(const std::filesystem::path& path) {
  // Two layers to test: a failed result means the file could not be read, while a successful one
  // holding nullopt means there is no file.
  auto text = ReadFileText(path, MaxFileBytes);
  if (!text) {
    _log.Warning(LogContext, text.Error());
    return LoadOutcome::Damaged;
  }
  if (!text.Value()) return LoadOutcome::Missing;

  auto document = ParseJson(*text.Value(), MaxDepth);
  if (!document) {
    _log.Warning(LogContext, path.string() + ": " + document.Error());
    return LoadOutcome::Damaged;
  }
  if (!document.Value().is_object()) {
    _log.Warning(LogContext, path.string() + ": expected an object at the top level");
    return LoadOutcome::Damaged;
  }

  // Reached only once the text has parsed to an object, so a damaged file leaves the map as it
  // was.
  _values.clear();
  std::size_t ignored = 0;
  for (const auto& [key, value] : document.Value().items()) {
    if (value.is_string()) {
      _values[key] = value.get<std::string>();
    } else {
      ++ignored;
    }
  }
  if (ignored > 0) {
    _log.Warning(LogContext, path.string() + ": ignored " + std::to_string(ignored) +
                                 " member(s) whose value is not a string");
  }
  return LoadOutcome::Loaded;
}

bool FilePreferenceStore::WriteAll() {
  nlohmann::json document = nlohmann::json::object();
  for (const auto& [key, value] : _values) document[key] = value;
  const std::string text = WriteCompact(document);

  // The limit matches the one in LoadFrom: a larger file would be written now and refused at the
  // next start. Exactly MaxFileBytes is still accepted by both.
  Status written = text.size() > MaxFileBytes
                       ? Status(Failure{"the preferences would take " + std::to_string(text.size()) +
                                        " bytes, more than the limit of " + std::to_string(MaxFileBytes)})
                       : _writer.Replace(text, _fileIsGood);
  if (!written) {
    _log.Error(LogContext, "could not save " + Path().string() + ": " + written.Error());
    _unsaved = true;
    return false;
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
