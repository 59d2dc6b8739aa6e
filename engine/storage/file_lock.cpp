/*
 * Takes an exclusive flock on a separate lock file without waiting and keeps its descriptor as the
 * only state, so closing it gives up the lock and a move leaves -1 behind.
 */
#include "engine/storage/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace Engine {

FileLock::FileLock(FileLock&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    // Overwriting an open descriptor would leak it and keep its lock until the process ends.
    if (_fd >= 0) ::close(_fd);
    _fd = std::exchange(other._fd, -1);
  }
  return *this;
}

FileLock::~FileLock() {
  // The lock file stays on disk: unlinking it could let two programs lock different files under
  // one name.
  if (_fd >= 0) ::close(_fd);
}

std::filesystem::path FileLock::LockPathFor(const std::filesystem::path& path) {
  return std::filesystem::path(path.string() + ".lock");
}

Result<FileLock> FileLock::Take(const std::filesystem::path& path, bool* heldByAnother) {
  if (heldByAnother != nullptr) *heldByAnother = false;
  const std::filesystem::path lockPath = LockPathFor(path);
#ifdef __EMSCRIPTEN__
  // A page has its own memory file system: no other program can reach it.
  (void)lockPath;
  return FileLock(-1);
#else
  // O_CLOEXEC matters because an exec'd child inheriting the descriptor would keep the lock after
  // this object closes its own.
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    return Failure{"cannot open the lock file " + lockPath.string() + ": " +
                   std::error_code(errno, std::generic_category()).message()};
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // Saved first, since close() may change errno.
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      if (heldByAnother != nullptr) *heldByAnother = true;
      return Failure{path.string() + " is in use by another running copy of the program (" + lockPath.string() +
                     " is locked)"};
    }
    return Failure{"cannot lock " + lockPath.string() + ": " + std::error_code(error, std::generic_category()).message()};
  }
  return FileLock(fd);
#endif
}

}  // namespace Engine
