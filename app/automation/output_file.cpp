#include "app/automation/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "engine/storage/atomic_file_writer.h"

namespace Tolvane::App {

namespace {

namespace fs = std::filesystem;

// More links than this in a row is a loop (the system's own limit is about as large).
constexpr int MaxLinksFollowed = 40;

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Where the writing lands: `path` with every symbolic link on its end followed. The target of a
// dangling link is where the file is made.
Engine::Result<fs::path> FollowLinks(const fs::path& path) {
  fs::path target = path;
  for (int hops = 0; hops <= MaxLinksFollowed; ++hops) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(target, error))) return target;
    const fs::path next = fs::read_symlink(target, error);
    if (error) return Engine::Failure{target.string() + ": the link cannot be read: " + error.message()};
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return Engine::Failure{path.string() + ": too many symbolic links in a row (a loop?)"};
}

Engine::Status WriteInPlace(const fs::path& path, std::string_view contents) {
  // No O_TRUNC: a device or pipe has nothing to cut, and nothing regular ever comes this way.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return Engine::Failure{path.string() + ": cannot be opened for writing: " + ErrnoText(errno)};
  while (!contents.empty()) {
    const ssize_t written = ::write(fd, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return Engine::Failure{path.string() + ": cannot be written: " + ErrnoText(error)};
    }
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  if (::close(fd) != 0) return Engine::Failure{path.string() + ": cannot be written: " + ErrnoText(errno)};
  return Engine::Ok();
}

}  // namespace

Engine::Status CheckOutputPath(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return Engine::Failure{path.string() + ": is a folder, not a file"};
    return Engine::Ok();
  }
  auto target = FollowLinks(path);
  if (!target) return Engine::Failure{target.Error()};
  return Engine::Ok();
}

Engine::Status WriteOutputFile(const fs::path& path, std::string_view contents) {
  // stat follows every link, the system's own (/dev/stdout, /proc/self/fd/1) included.
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return Engine::Failure{path.string() + ": is a folder, not a file"};
    if (!S_ISREG(info.st_mode)) return WriteInPlace(path, contents);
    std::error_code error;
    const fs::path real = fs::canonical(path, error);
    if (error) return Engine::Failure{path.string() + ": cannot be resolved: " + error.message()};
    return Engine::AtomicFileWriter(real).Replace(contents, false);
  }
  // Nothing there yet, or a link to nothing: the file is made where the links lead.
  auto target = FollowLinks(path);
  if (!target) return Engine::Failure{target.Error()};
  return Engine::AtomicFileWriter(target.Value()).Replace(contents, false);
}

}  // namespace Tolvane::App
