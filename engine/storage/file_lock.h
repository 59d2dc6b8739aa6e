#pragma once
// An exclusive lock on a file, held for as long as the object lives, so that two programs never
// use one preference file at once. The lock lives in a file of its own beside the locked one
// (`<path>.lock`), since the locked file itself is replaced by renames. Released by the system
// when the program dies, however it dies.
#include <filesystem>

#include "engine/util/result.h"

namespace Engine {

class FileLock {
 public:
  FileLock() = default;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  ~FileLock();

  // Takes the lock for `path` without waiting. A failure says why: another program holds it (then
  // `heldByAnother` is set), or the lock file cannot be made.
  static Result<FileLock> Take(const std::filesystem::path& path, bool* heldByAnother = nullptr);

  static std::filesystem::path LockPathFor(const std::filesystem::path& path);
#ifdef __EMSCRIPTEN__
  bool Held() const { return true; }  // a page's own file system: nothing else can reach it
#else
  bool Held() const { return _fd >= 0; }
#endif

 private:
  explicit FileLock(int fd) : _fd(fd) {}
  int _fd = -1;
};

}  // namespace Engine
