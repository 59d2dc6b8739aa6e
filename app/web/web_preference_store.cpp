/*
 * Mirrors one preference file and its backup into two named storage records. Construction runs the
 * copy inwards: both files are rebuilt from storage, the stored bytes are remembered as a
 * baseline, and then the file store opens the result. Reads go straight to that file store. A
 * change goes to it first and then through Keep, which compares each file with its remembered
 * bytes and writes out what differs.
 */
#include "app/web/web_preference_store.h"

#include <fstream>
#include <system_error>
#include <utility>

#include "engine/storage/file_reader.h"

namespace Tolvane::App::Web {

namespace {

constexpr std::string_view LogContext = "Preferences";

// The error from creating the directories is dropped because a missing directory shows up again as
// a failed stream. Flushing before the test makes a late write error count too.
bool WriteWhole(const std::filesystem::path& path, const std::string& bytes) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out.flush());
}

std::filesystem::path BackupOf(const std::filesystem::path& path) { return path.string() + ".bak"; }

}  // namespace

WebPreferenceStore::WebPreferenceStore(ByteStorage& storage, std::filesystem::path path, std::string name,
                                       Engine::Log& log)
    : _storage(storage), _name(std::move(name)), _log(log) {
  Restore(path, _name);
  Restore(BackupOf(path), _name + ".bak");
  _keptMain = _storage.Read(_name);
  _keptBackup = _storage.Read(_name + ".bak");
  // Opened last, since the file store must find both restored files in place; the optional member
  // is what allows this delay.
  _file.emplace(std::move(path), log);
}

void WebPreferenceStore::Restore(const std::filesystem::path& path, const std::string& name) {
  std::error_code error;
  // Removing first means that a record absent from storage, or refused below, leaves no older file
  // behind under the same path.
  std::filesystem::remove(path, error);
  const std::optional<std::string> bytes = _storage.Read(name);
  if (!bytes) return;
  // Left unwritten, the file counts as missing; the file store then reads the backup.
  if (bytes->size() > Engine::FilePreferenceStore::MaxFileBytes) {
    _log.Warning(LogContext, "the stored " + name + " is larger than " +
                                 std::to_string(Engine::FilePreferenceStore::MaxFileBytes) +
                                 " bytes: not read");
    return;
  }
  if (!WriteWhole(path, *bytes))
    _log.Error(LogContext, "could not restore " + name + " into " + path.string());
}

std::string WebPreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
  return _file->GetString(key, fallback);
}

bool WebPreferenceStore::HasKey(const std::string& key) const { return _file->HasKey(key); }

void WebPreferenceStore::SetString(const std::string& key, const std::string& value) {
  _file->SetString(key, value);
  Keep();
}

void WebPreferenceStore::DeleteKey(const std::string& key) {
  _file->DeleteKey(key);
  Keep();
}

void WebPreferenceStore::Keep() {
  // The backup first: if storage then refuses the record, the pair it holds is still the old one.
  const bool backup = KeepOne(BackupOf(_file->Path()), _name + ".bak", _keptBackup);
  // The short-circuit matters: when the backup is not kept, the main record is not even tried.
  const bool main = backup && KeepOne(_file->Path(), _name, _keptMain);
  _unkept = !(backup && main);
}

bool WebPreferenceStore::KeepOne(const std::filesystem::path& path, const std::string& name,
                                 std::optional<std::string>& kept) {
  auto bytes = Engine::ReadFileText(path, Engine::FilePreferenceStore::MaxFileBytes);
  if (!bytes) {
    _log.Error(LogContext, bytes.Error());
    return false;
  }
  const std::optional<std::string>& now = bytes.Value();
  // An unchanged file costs no storage write, so a change that alters only the main file copies
  // only that one.
  if (now == kept) return true;
  if (!now) {
    _storage.Remove(name);
  } else if (!_storage.Write(name, *now)) {
    _log.Error(LogContext, "the browser refused to keep " + name + " (" + std::to_string(now->size()) +
                               " bytes); the game goes on and tries again at the next change");
    // With the remembered bytes gone, an existing file compares as different next time, so the
    // write is repeated even if its contents have not changed.
    kept.reset();  // no longer known
    return false;
  }
  kept = now;
  return true;
}

}  // namespace Tolvane::App::Web
