#pragma once
// A new, empty folder in the system's temporary folder, for one test.

#include <filesystem>
#include <string_view>

namespace boxvane::testing {

// Creates a folder whose name starts with `prefix` and that no other test or
// process uses; throws when none can be made.
std::filesystem::path makeScratchFolder(std::string_view prefix);

}  // namespace boxvane::testing
