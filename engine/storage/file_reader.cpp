#include "engine/storage/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string_view>
#include <system_error>
#include <utility>

namespace Engine {

namespace {

// "<path>: <what went wrong>", the way errors about a file read.
Failure FileFailure(const std::filesystem::path& path, std::string_view what) {
  return Failure{path.string() + ": " + std::string(what)};
}

// The same, with the system's reason for the call that just failed.
Failure SystemFailure(const std::filesystem::path& path, std::string_view what) {
  const int error = errno;
  return FileFailure(path,
                     std::string(what) + ": " + std::error_code(error, std::generic_category()).message());
}

}  // namespace

Result<std::optional<std::string>> ReadFileText(const std::filesystem::path& path, std::size_t maxBytes) {
  // Non-blocking, so that a named pipe put where a file belongs is refused instead of waiting for
  // a writer forever; regular files read the same either way.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return std::optional<std::string>();
    return SystemFailure(path, "cannot be opened");
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};

  struct stat info {};
  if (::fstat(fd, &info) != 0) return SystemFailure(path, "cannot be inspected");
  if (!S_ISREG(info.st_mode)) return FileFailure(path, "is not a regular file");
  const auto tooLarge = [&] {
    return FileFailure(path, "is larger than " + std::to_string(maxBytes) + " bytes");
  };
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return tooLarge();

  std::string text;
  text.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  while (true) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      return SystemFailure(path, "cannot be read");
    }
    // The file may grow while it is read; the size limit holds for what is read, too.
    if (text.size() + static_cast<std::size_t>(count) > maxBytes) return tooLarge();
    text.append(buffer, static_cast<std::size_t>(count));
  }
  return std::optional<std::string>(std::move(text));
}

}  // namespace Engine
