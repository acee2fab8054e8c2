#pragma once
// The platform's side of writing one file durably: create a new file and
// fill it through to the disk, and put it in place of another. Failures give
// the system's own description with the path concerned.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "storage/disk_faults.h"

namespace boxvane::storage::file_io {

// Creates `path` (never an existing file), writes `bytes`, flushes them to
// the disk (write-through on Windows) and closes it. A file cut short is
// removed again. Nothing on success.
// A failure names `shown`, the file the user knows of, rather than the
// temporary file.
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
