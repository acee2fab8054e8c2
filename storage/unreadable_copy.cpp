/*
 * Copies the bytes of a data folder file to a time-stamped sibling and returns the copy's path
 * once its bytes have been read back and compared. The result is empty when the name is refused,
 * the original cannot be read, or no matching copy comes about.
 */
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "model/clock.h"
#include "storage/atomic_file.h"
#include "storage/files.h"
#include "storage/utf8.h"

namespace boxvane::storage {
namespace {

namespace fs = std::filesystem;

// Fields are zero-padded to a fixed width, so 7:08:09 ends the stamp as "070809" and names with
// the same prefix sort by time.
std::string stamp(const LocalDateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

}  // namespace

std::optional<std::string> DataFolder::keepUnreadableCopy(std::string_view name) const {
  const auto file = fileInFolder(name);
  if (!file) return std::nullopt;
  const fs::path source = pathFromUtf8(*file);
  bool missing = false;
  const std::optional<std::string> original = readBytes(source, missing);
  if (!original) return std::nullopt;
  const std::string base = std::string(name) + ".unreadable-" + stamp(currentClock().nowLocal());
  // A second damaged start within the same second gets "-2", "-3", ...
  for (int n = 1; n < 100; ++n) {
    const std::string copyName = n == 1 ? base : base + "-" + std::to_string(n);
    const fs::path copy = source.parent_path() / pathFromUtf8(copyName);
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as a taken name.
    if (fs::exists(fs::symlink_status(copy, ec))) continue;
    if (createFile(copy, *original, faults_.get())) return std::nullopt;
    // Only a copy that reads back as the original counts as kept.
    const std::optional<std::string> back = readBytes(copy, missing);
    if (back && *back == *original) return utf8FromPath(copy);
    // A copy that differs or cannot be read is removed, so it cannot pass for a kept one.
    fs::remove(copy, ec);
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace boxvane::storage
