#pragma once
// Where the data folder lives: the base folder rule of each platform.

#include <optional>
#include <string>

#include "model/app_platform.h"
#include "storage/files.h"

namespace boxvane::storage {

inline constexpr std::string_view kDataFolderName = "Boxvane";

// The base folder (UTF-8) the data folder is made in: the host's documents
// path on mobile, then the platform's variables, then the current directory.
// Nothing on the web, which has no file system, or when even the current
// directory is unknown.
std::optional<std::string> resolveBaseFolder(AppPlatform platform, const Environment& env);

}  // namespace boxvane::storage
