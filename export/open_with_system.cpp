/*
 * Hands a path to the platform's own opener through a ProcessLauncher, with openPath choosing the
 * command for both public functions.
 */
#include "export/open_with_system.h"

namespace boxvane::exports {
namespace {

// A path that starts with "-" would be read as an option by open and
// xdg-open; "./" in front names the same file.
std::string notAnOption(const std::string& path) {
  return !path.empty() && path.front() == '-' ? "./" + path : path;
}

void openPath(const std::string& path, AppPlatform platform, const ProcessLauncher& launcher) {
  if (path.empty()) return;
  switch (platform) {
    case AppPlatform::windows:
      // The path takes the program's place here and is not an argument, so notAnOption is not
      // applied.
      launcher.start(path, {});
      return;
    case AppPlatform::macOS:
      launcher.start("open", {notAnOption(path)});
      return;
    case AppPlatform::linux:
      launcher.start("xdg-open", {notAnOption(path)});
      return;
    // Named one by one instead of by a default, so a compiler can warn when a platform is added.
    case AppPlatform::android:
    case AppPlatform::ios:
    case AppPlatform::web:
      return;
  }
}

}  // namespace

bool isDesktop(AppPlatform platform) {
  return platform == AppPlatform::windows || platform == AppPlatform::macOS ||
         platform == AppPlatform::linux;
}

void openWithSystem(const std::string& path, AppPlatform platform,
                    const ProcessLauncher& launcher) {
  openPath(path, platform, launcher);
}

void openDataFolder(const storage::DataFolder& folder, const ProcessLauncher& launcher) {
  // Tested before the path is asked for, because asking creates a missing folder.
  if (!isDesktop(folder.platform())) return;
  if (const std::optional<std::string> path = folder.dataFolderPath()) {
    openPath(*path, folder.platform(), launcher);
  }
}

}  // namespace boxvane::exports
