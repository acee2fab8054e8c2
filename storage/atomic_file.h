#pragma once
// Whole-file replacement that a crash or a full disk cannot cut short: the
// bytes go to a temporary file beside the target, are flushed and synced, and
// the temporary file is then renamed over the target.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "storage/disk_faults.h"

namespace boxvane::storage {

// Nothing on success, else the failure's own description (the system's
// error text and the path concerned). The target is never left truncated:
// on failure it keeps its old content, and the temporary file is removed.
// A target that is a symbolic link is written through to the file it names;
// the new content keeps the permission bits of the file it replaces.
std::optional<std::string> replaceFile(const std::filesystem::path& target, std::string_view bytes,
                                       const DiskFaults* faults = nullptr);

// The same for content made while it is written (too large to hold whole):
// `write` puts it on the stream it is given. A failure of the disk, or an
// exception from `write` (which goes on to the caller), leaves the target
// as it was and removes the temporary file.
std::optional<std::string> replaceFileStreamed(const std::filesystem::path& target,
                                               const std::function<void(std::ostream&)>& write,
                                               const DiskFaults* faults = nullptr);

// Writes a file that does not exist yet, the same way (temporary file, then
// rename), so that no half-written file ever carries the name.
std::optional<std::string> createFile(const std::filesystem::path& target, std::string_view bytes,
                                      const DiskFaults* faults = nullptr);

// The file a write of `target` lands in: `target`, or the end of its chain
// of symbolic links.
std::filesystem::path writeTargetOf(const std::filesystem::path& target);

// True for the names of this program's temporary files:
// ".<name>.tmp-<process>-<sequence>".
bool isTemporaryFileName(std::string_view name);

// Removes the temporary files that interrupted writes left in `folder`;
// nothing else is touched.
void removeLeftoverTemporaryFiles(const std::filesystem::path& folder);

}  // namespace boxvane::storage
