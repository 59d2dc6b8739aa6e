#include "engine/storage/atomic_file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

#include "engine/storage/file_reader.h"

namespace Engine {

namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

Failure SystemFailure(std::string_view what, const fs::path& path, int error) {
  return Failure{std::string(what) + " " + path.string() + ": " + ErrnoText(error)};
}

fs::path FolderOf(const fs::path& path) {
  const fs::path folder = path.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

bool SyncDescriptor(int fd) {
#ifdef __APPLE__
  // On Apple systems fsync leaves data in the drive's cache; only F_FULLFSYNC reaches the medium.
  if (::fcntl(fd, F_FULLFSYNC) == 0) return true;
#endif
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

// A temporary file beside the target that is closed and deleted unless it was renamed into place.
class AtomicFileWriter::TemporaryFile {
 public:
  TemporaryFile() = default;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (_fd >= 0) ::close(_fd);
    if (!_path.empty() && !_renamed) ::unlink(_path.c_str());
  }

  bool Create(const fs::path& beside) {
    std::string name = beside.string() + ".tmp.XXXXXX";
    _fd = ::mkstemp(name.data());
    if (_fd >= 0) _path = std::move(name);
    return _fd >= 0;
  }
  int Descriptor() const { return _fd; }
  const std::string& Path() const { return _path; }
  // close() is where some file systems report a failed write, so its result counts.
  bool Close() { return ::close(std::exchange(_fd, -1)) == 0; }
  void MarkRenamed() { _renamed = true; }

 private:
  std::string _path;
  int _fd = -1;
  bool _renamed = false;
};

AtomicFileWriter::AtomicFileWriter(fs::path path) : _path(std::move(path)) {}

fs::path AtomicFileWriter::BackupPath() const { return fs::path(_path.string() + ".bak"); }

bool AtomicFileWriter::Fails(AtomicWriteStep step) const {
  if (!_faultHook || !_faultHook(step)) return false;
  errno = EIO;
  return true;
}

Status AtomicFileWriter::Replace(std::string_view contents, bool keepBackup, std::string* backupFailure) const {
  if (backupFailure != nullptr) backupFailure->clear();
  const fs::path folder = FolderOf(_path);
  std::error_code error;
  if (Fails(AtomicWriteStep::CreateFolder)) return SystemFailure("cannot create folder", folder, errno);
  if (!fs::is_directory(folder, error)) {
    fs::create_directories(folder, error);
    if (error) return Failure{"cannot create folder " + folder.string() + ": " + error.message()};
  }
  // The new contents are on the device before anything is renamed, so a full disk or a failing
  // device stops the write while both the file and its backup are still untouched.
  TemporaryFile temporary;
  if (Status written = WriteTemporary(temporary, contents); !written) return written;
  if (keepBackup) {
    if (Status backup = KeepBackup(); !backup) {
      if (backupFailure == nullptr) return backup;
      *backupFailure = backup.Error();
    }
  }
  if (Status renamed = RenameOnto(temporary, _path, AtomicWriteStep::ReplaceFile); !renamed) return renamed;
  return SyncFolder();
}

Status AtomicFileWriter::WriteTemporary(TemporaryFile& temporary, std::string_view contents) const {
  if (Fails(AtomicWriteStep::CreateTemporary) || !temporary.Create(_path)) {
    return SystemFailure("cannot create a temporary file beside", _path, errno);
  }
  if (Fails(AtomicWriteStep::WriteTemporary) || !WriteAll(temporary.Descriptor(), contents)) {
    return SystemFailure("cannot write", temporary.Path(), errno);
  }
  if (Fails(AtomicWriteStep::SyncTemporary) || !SyncDescriptor(temporary.Descriptor())) {
    return SystemFailure("cannot flush", temporary.Path(), errno);
  }
  if (!temporary.Close()) return SystemFailure("cannot close", temporary.Path(), errno);
  return Ok();
}

Status AtomicFileWriter::RenameOnto(TemporaryFile& temporary, const fs::path& target, AtomicWriteStep step) const {
  if (Fails(step) || ::rename(temporary.Path().c_str(), target.c_str()) != 0) {
    return SystemFailure("cannot rename a temporary file onto", target, errno);
  }
  temporary.MarkRenamed();
  return Ok();
}

Status AtomicFileWriter::KeepBackup() const {
  // The backup is a copy with storage of its own, never a second name for the file: damage to the
  // file in place (a failing medium, a stray writer) must leave the backup whole. The copy goes
  // through a temporary like the file itself, so the old backup is replaced in one step.
  if (Fails(AtomicWriteStep::CopyBackup)) return SystemFailure("cannot read", _path, errno);
  auto current = ReadFileText(_path, std::numeric_limits<std::size_t>::max());
  if (!current) return Failure{current.Error()};
  if (!current.Value()) return Ok();  // nothing to keep yet
  TemporaryFile copy;
  if (Status written = WriteTemporary(copy, *current.Value()); !written) return written;
  return RenameOnto(copy, BackupPath(), AtomicWriteStep::ReplaceBackup);
}

Status AtomicFileWriter::SyncFolder() const {
  const fs::path folder = FolderOf(_path);
  if (Fails(AtomicWriteStep::SyncFolder)) return SystemFailure("cannot flush folder", folder, errno);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return SystemFailure("cannot open folder", folder, errno);
  const bool synced = SyncDescriptor(fd);
  const int error = errno;
  ::close(fd);
  // Some file systems cannot flush a folder at all; their renames are as durable as they get.
  if (!synced && error != EINVAL && error != ENOTSUP) return SystemFailure("cannot flush folder", folder, error);
  return Ok();
}

void AtomicFileWriter::RemoveStaleTemporaries() const {
  const std::string prefix = _path.filename().string() + ".tmp.";
  std::error_code listError;
  for (fs::directory_iterator it(FolderOf(_path), listError), end; !listError && it != end;
       it.increment(listError)) {
    std::error_code error;
    const std::string name = it->path().filename().string();
    if (name.starts_with(prefix) && it->is_regular_file(error)) fs::remove(it->path(), error);
  }
}

}  // namespace Engine
