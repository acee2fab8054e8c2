#pragma once
// The platform's side of writing one file durably: create a new file and
// fill it through to the disk, and put it in place of another. Failures give
// the system's own description with the path concerned.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "storage/disk_faults.h"

namespace boxvane::storage::file_io {

// A file created new (never an existing one) and filled in parts, for
// content made as it is written. Failures name `shown`, the file the user
// knows of, rather than the temporary file; after the first one every call
// gives it again. A file not finished, or cut short, is removed.
class NewFile {
 public:
  NewFile(const std::filesystem::path& path, const DiskFaults* faults,
          const std::filesystem::path& shown);
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  ~NewFile();

  std::optional<std::string> append(std::string_view bytes);
  // Flushes to the disk (write-through on Windows) and closes.
  std::optional<std::string> finish();
  const std::optional<std::string>& failure() const { return failure_; }

 private:
  void abandon();

  std::filesystem::path path_;
  std::filesystem::path shown_;
  const DiskFaults* faults_;
  std::intptr_t handle_;  // the descriptor, or the Windows handle
  bool open_ = false;
  bool finished_ = false;
  std::optional<std::string> failure_;
};

// Creates `path` (never an existing file), writes `bytes`, flushes them to
// the disk and closes it, as one NewFile. Nothing on success.
std::optional<std::string> writeNewFile(const std::filesystem::path& path, std::string_view bytes,
                                        const DiskFaults* faults,
                                        const std::filesystem::path& shown);

// Renames `from` over `to`, replacing it. On Windows a replace refused for a
// sharing violation or denied access (a virus scanner or sync client holding
// the file) is tried again for about a second, and the move is written through.
std::optional<std::string> replaceWith(const std::filesystem::path& from,
                                       const std::filesystem::path& to);

// So the rename itself survives a power cut; best effort.
void syncFolder(const std::filesystem::path& folder);

int processId();

}  // namespace boxvane::storage::file_io
