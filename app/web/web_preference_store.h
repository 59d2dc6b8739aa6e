#pragma once
// The save record in the browser: the engine's own preference file, with its checks on what it
// reads, its backup and its rules for failed writes, kept in the page's memory file system; after
// every change the file and its backup are copied into byte storage (localStorage), and when the
// page opens they are copied back before the file is read. Only where the bytes live differs
// from the desktop.
//
// What storage holds is untrusted like any file: a copy larger than the file store accepts is
// not restored, and the file store refuses what does not parse, falling back to the backup.
// When storage refuses a copy (full, switched off) the record stays in memory, an error is
// logged, and the next change tries again; the backup is copied before the main record, so a
// refused copy leaves the previous good pair.
#include <filesystem>
#include <optional>
#include <string>

#include "app/web/byte_storage.h"
#include "engine/storage/file_preference_store.h"
#include "engine/storage/preference_store.h"
#include "engine/util/log.h"

namespace Tolvane::App::Web {

class WebPreferenceStore final : public Engine::PreferenceStore {
 public:
  // `storage` must outlive the store. `path` is the file in the memory file system; `name` the
  // storage name of the record (its backup is `name` + ".bak").
  WebPreferenceStore(ByteStorage& storage, std::filesystem::path path, std::string name,
                     Engine::Log& log = Engine::DefaultLog());

  std::string GetString(const std::string& key, const std::string& fallback = "") const override;
  bool HasKey(const std::string& key) const override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;

  // True while storage lags behind the record (a copy was refused).
  bool HasUnkeptChanges() const { return _unkept || _file->HasUnsavedChanges(); }
  Engine::FilePreferenceStore& File() { return *_file; }

 private:
  void Restore(const std::filesystem::path& path, const std::string& name);
  // Copies the file and its backup into storage where they changed since the last copy.
  void Keep();
  bool KeepOne(const std::filesystem::path& path, const std::string& name, std::optional<std::string>& kept);

  ByteStorage& _storage;
  std::string _name;
  Engine::Log& _log;
  std::optional<Engine::FilePreferenceStore> _file;
  std::optional<std::string> _keptMain;  // what storage holds, as far as we know
  std::optional<std::string> _keptBackup;
  bool _unkept = false;
};

}  // namespace Tolvane::App::Web
