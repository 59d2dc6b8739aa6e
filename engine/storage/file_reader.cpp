#include "engine/storage/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <utility>

namespace Engine {

namespace {

std::string ErrnoText() { return std::error_code(errno, std::generic_category()).message(); }

}  // namespace

Result<std::optional<std::string>> ReadFileText(const std::filesystem::path& path, std::size_t maxBytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::optional<std::string>();
    return Failure{"cannot open " + path.string() + ": " + ErrnoText()};
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};

  struct stat info {};
  if (::fstat(fd, &info) != 0) return Failure{"cannot inspect " + path.string() + ": " + ErrnoText()};
  if (!S_ISREG(info.st_mode)) return Failure{path.string() + " is not a regular file"};
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    return Failure{path.string() + " is larger than " + std::to_string(maxBytes) + " bytes"};
  }

  std::string text;
  text.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  while (true) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      return Failure{"cannot read " + path.string() + ": " + ErrnoText()};
    }
    // The file may grow while it is read; the size limit holds for what is read, too.
    if (text.size() + static_cast<std::size_t>(count) > maxBytes) {
      return Failure{path.string() + " is larger than " + std::to_string(maxBytes) + " bytes"};
    }
    text.append(buffer, static_cast<std::size_t>(count));
  }
  return std::optional<std::string>(std::move(text));
}

}  // namespace Engine
