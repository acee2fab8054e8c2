#include "storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <system_error>

#if defined(_WIN32)
#include <io.h>
#include <process.h>
#else
#include <unistd.h>
#endif

#include "storage/utf8.h"

namespace boxvane::storage {
namespace {

namespace fs = std::filesystem;

std::string describe(int error, const fs::path& path) {
  return std::generic_category().message(error) + " (" + utf8FromPath(path) + ")";
}

int processId() {
#if defined(_WIN32)
  return _getpid();
#else
  return static_cast<int>(getpid());
#endif
}

// Unique within the process and across processes sharing the folder.
fs::path temporaryPathFor(const fs::path& target) {
  static std::atomic<unsigned> sequence{0};
  std::string name = "." + utf8FromPath(target.filename()) + ".tmp-" + std::to_string(processId()) +
                     "-" + std::to_string(++sequence);
  return target.parent_path() / pathFromUtf8(name);
}

#if defined(_WIN32)
int openNew(const fs::path& p) {
  return _wopen(p.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
}
long writeSome(int fd, const char* data, std::size_t n) {
  const unsigned chunk = n > 0x40000000u ? 0x40000000u : static_cast<unsigned>(n);
  return _write(fd, data, chunk);
}
int syncFile(int fd) { return _commit(fd); }
int closeFile(int fd) { return _close(fd); }
void syncFolder(const fs::path&) {}  // NTFS orders the rename after the data
#else
int openNew(const fs::path& p) {
  return ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}
long writeSome(int fd, const char* data, std::size_t n) { return ::write(fd, data, n); }
int syncFile(int fd) { return ::fsync(fd); }
int closeFile(int fd) { return ::close(fd); }
// So the rename itself survives a power cut; best effort.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
#endif

// Writes, flushes, syncs and closes `fd`, the new file at `path`.
std::optional<std::string> fillNewFile(int fd, const fs::path& path, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const long written = writeSome(fd, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      const int error = written < 0 ? errno : EIO;
      closeFile(fd);
      return describe(error, path);
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  if (syncFile(fd) != 0) {
    const int error = errno;
    closeFile(fd);
    return describe(error, path);
  }
  if (closeFile(fd) != 0) return describe(errno, path);
  return std::nullopt;
}

// Creates `path` (never an existing file) and fills it; removes it again when
// any step fails.
std::optional<std::string> writeNewFile(const fs::path& path, std::string_view bytes) {
  const int fd = openNew(path);
  if (fd < 0) return describe(errno, path);
  auto failure = fillNewFile(fd, path, bytes);
  if (failure) {
    std::error_code ignored;
    fs::remove(path, ignored);
  }
  return failure;
}

}  // namespace

std::optional<std::string> replaceFile(const fs::path& target, std::string_view bytes) {
  const fs::path temporary = temporaryPathFor(target);
  if (auto failure = writeNewFile(temporary, bytes)) return failure;
  std::error_code ec;
  fs::rename(temporary, target, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return ec.message() + " (" + utf8FromPath(target) + ")";
  }
  syncFolder(target.parent_path());
  return std::nullopt;
}

}  // namespace boxvane::storage
