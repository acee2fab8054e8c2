#pragma once
// Whole-file replacement that a crash or a full disk cannot cut short: the
// bytes go to a temporary file beside the target, are flushed and synced, and
// the temporary file is then renamed over the target.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace boxvane::storage {

// Nothing on success, else the failure's own description (the system's
// error text and the path concerned). The target is never left truncated:
// on failure it keeps its old content, and the temporary file is removed.
std::optional<std::string> replaceFile(const std::filesystem::path& target, std::string_view bytes);

}  // namespace boxvane::storage
