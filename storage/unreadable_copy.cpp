#include <cstdio>
#include <filesystem>
#include <system_error>

#include "model/clock.h"
#include "storage/files.h"
#include "storage/utf8.h"

namespace boxvane::storage {
namespace {

std::string stamp(const LocalDateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

}  // namespace

std::optional<std::string> DataFolder::keepUnreadableCopy(std::string_view name) const {
  namespace fs = std::filesystem;
  const auto file = fileInFolder(name);
  if (!file) return std::nullopt;
  const fs::path source = pathFromUtf8(*file);
  std::error_code ec;
  if (!fs::exists(source, ec)) return std::nullopt;
  const std::string base = std::string(name) + ".unreadable-" + stamp(currentClock().nowLocal());
  // A second damaged start within the same second gets "-2", "-3", ...
  for (int n = 1; n < 100; ++n) {
    const std::string copyName = n == 1 ? base : base + "-" + std::to_string(n);
    const fs::path copy = source.parent_path() / pathFromUtf8(copyName);
    if (fs::exists(copy, ec)) continue;
    if (fs::copy_file(source, copy, fs::copy_options::none, ec)) return utf8FromPath(copy);
    if (ec != std::errc::file_exists) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace boxvane::storage
