#pragma once
// Replaces one file on disk so that a crash, a power cut or a full disk at any moment leaves either
// the old or the new contents, never a mix: the new contents go to a temporary file in the same
// folder, which is flushed to the device and then renamed over the file; then the folder itself is
// flushed so the rename survives a power cut. Optionally the file being replaced is kept as a backup
// (`<path>.bak`): a copy of its own, written and swapped in the same atomic way once the new
// contents are safely on disk.
//
// One process owns a file at a time: temporaries are named `<file name>.tmp.*` and those left
// behind by a killed process are removed by RemoveStaleTemporaries().
#include <filesystem>
#include <functional>
#include <string_view>
#include <utility>

#include "engine/util/result.h"

namespace Engine {

// The steps of a replace, in order, as seen by a fault hook.
enum class AtomicWriteStep {
  CreateFolder,
  CreateTemporary,
  WriteTemporary,
  SyncTemporary,
  CopyBackup,  // reading the current file to copy it as the backup
  ReplaceBackup,
  ReplaceFile,
  SyncFolder,
};

class AtomicFileWriter {
 public:
  // Called before each step; returning true makes that step fail as if the system had reported an
  // I/O error. Lets tests reach every failure path without a broken disk.
  using FaultHook = std::function<bool(AtomicWriteStep step)>;

  explicit AtomicFileWriter(std::filesystem::path path);

  const std::filesystem::path& Path() const { return _path; }
  std::filesystem::path BackupPath() const;

  // Writes `contents` in place of the file, creating its folder when missing. With `keepBackup`,
  // the current file (if any) becomes the backup first; callers pass it only when the current file
  // is known to be good. On failure the file keeps its old contents, unless the failure is
  // SyncFolder: then the new file is in place but may not survive a power cut.
  // A backup that cannot be made (a nearly full disk has room for the new file but not for a copy
  // of the old one) fails the whole write unless `backupFailure` is given: then the file is still
  // replaced, the old backup stays, and `backupFailure` says why the backup was not made.
  Status Replace(std::string_view contents, bool keepBackup, std::string* backupFailure = nullptr) const;

  void RemoveStaleTemporaries() const;

  void SetFaultHook(FaultHook hook) { _faultHook = std::move(hook); }

 private:
  class TemporaryFile;

  bool Fails(AtomicWriteStep step) const;
  Status WriteTemporary(TemporaryFile& temporary, std::string_view contents) const;
  Status RenameOnto(TemporaryFile& temporary, const std::filesystem::path& target, AtomicWriteStep step) const;
  Status KeepBackup() const;
  Status SyncFolder() const;

  std::filesystem::path _path;
  FaultHook _faultHook;
};

}  // namespace Engine
