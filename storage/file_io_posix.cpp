#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "storage/file_io.h"
#include "storage/utf8.h"

namespace boxvane::storage::file_io {
namespace {

namespace fs = std::filesystem;

std::string describe(int error, const fs::path& path) {
  return std::generic_category().message(error) + " (" + utf8FromPath(path) + ")";
}

// Writes, syncs and closes `fd`, the new file at `path`.
std::optional<std::string> fill(int fd, const fs::path& path, std::string_view bytes,
                                const DiskFaults* faults) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const std::size_t taken = faults != nullptr ? faults->acceptWrite(left) : left;
    const ssize_t written = taken == 0 ? -1 : ::write(fd, data, taken);
    if (written < 0 && taken != 0 && errno == EINTR) continue;
    if (written <= 0) {
      const int error = taken == 0 ? ENOSPC : (written < 0 ? errno : EIO);
      ::close(fd);
      return describe(error, path);
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  if (::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    return describe(error, path);
  }
  if (::close(fd) != 0) return describe(errno, path);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> writeNewFile(const fs::path& path, std::string_view bytes,
                                        const DiskFaults* faults, const fs::path& shown) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return describe(errno, shown);
  auto failure = fill(fd, shown, bytes, faults);
  if (failure) ::unlink(path.c_str());
  return failure;
}

std::optional<std::string> replaceWith(const fs::path& from, const fs::path& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) return describe(errno, to);
  return std::nullopt;
}

void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

int processId() { return static_cast<int>(::getpid()); }

}  // namespace boxvane::storage::file_io
