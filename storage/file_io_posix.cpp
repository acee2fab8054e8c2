/*
 * Writes a new file through a POSIX descriptor, syncs it and puts it in place by rename. A caller
 * constructs a NewFile, appends any number of times and then calls finish(). The first error is
 * stored in failure_, and one that comes after the file was opened also closes and deletes it. The
 * destructor deletes the file too unless finish() has succeeded.
 */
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

}  // namespace

NewFile::NewFile(const fs::path& path, const DiskFaults* faults, const fs::path& shown)
    : path_(path), shown_(shown), faults_(faults), handle_(-1) {
  // O_EXCL refuses a path that already exists. open_ then stays false, so the destructor cannot
  // delete a file this object did not create.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    failure_ = describe(errno, shown_);
    return;
  }
  handle_ = fd;
  open_ = true;
}

NewFile::~NewFile() {
  if (!finished_) abandon();
}

void NewFile::abandon() {
  if (!open_) return;
  ::close(static_cast<int>(handle_));
  ::unlink(path_.c_str());
  open_ = false;
}

std::optional<std::string> NewFile::append(std::string_view bytes) {
  if (failure_) return failure_;
  const int fd = static_cast<int>(handle_);
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    // If 100 bytes are left and 60 are taken, the next round asks again for the remaining 40; an
    // answer of 0 is reported as ENOSPC.
    const std::size_t taken = faults_ != nullptr ? faults_->acceptWrite(left) : left;
    const ssize_t written = taken == 0 ? -1 : ::write(fd, data, taken);
    if (written < 0 && taken != 0 && errno == EINTR) continue;
    if (written <= 0) {
      const int error = taken == 0 ? ENOSPC : (written < 0 ? errno : EIO);
      failure_ = describe(error, shown_);
      abandon();
      return failure_;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return std::nullopt;
}

std::optional<std::string> NewFile::finish() {
  if (failure_) return failure_;
  const int fd = static_cast<int>(handle_);
  if (::fsync(fd) != 0) {
    // errno is read before abandon(), whose own system calls may overwrite it.
    failure_ = describe(errno, shown_);
    abandon();
    return failure_;
  }
  // Cleared before closing so that the destructor does not close the descriptor a second time; a
  // failed close therefore has to unlink the file here.
  open_ = false;
  if (::close(fd) != 0) {
    failure_ = describe(errno, shown_);
    ::unlink(path_.c_str());
    return failure_;
  }
  finished_ = true;
  return std::nullopt;
}

std::optional<std::string> writeNewFile(const fs::path& path, std::string_view bytes,
                                        const DiskFaults* faults, const fs::path& shown) {
  NewFile file(path, faults, shown);
  if (auto failure = file.append(bytes)) return failure;
  return file.finish();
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
