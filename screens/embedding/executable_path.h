#pragma once
// The running program's own path, and paths taken relative to its folder:
// the runner hands over bundle paths relative to where it lives, not to the
// current directory.

#include <filesystem>
#include <string>

namespace boxvane::screens {

std::filesystem::path executablePath();
// `utf8` as is when absolute, else below the executable's folder.
std::filesystem::path fromExecutableFolder(const std::string& utf8);

}  // namespace boxvane::screens
