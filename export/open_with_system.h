#pragma once
// Opening an exported file, or the data folder, with the desktop's handler.
// Failures are ignored: the user simply sees nothing open.

#include <string>

#include "export/process_launcher.h"
#include "model/app_platform.h"
#include "storage/files.h"

namespace boxvane::exports {

// Windows: the shell opens the path itself. macOS: open <path>.
// Linux: xdg-open <path>. Other platforms: nothing.
void openWithSystem(const std::string& path, AppPlatform platform = hostPlatform(),
                    const ProcessLauncher& launcher = systemLauncher());

// The data folder of `folder` (created when missing) in the file manager, on
// the desktop platforms only.
void openDataFolder(const storage::DataFolder& folder = storage::DataFolder::forThisProcess(),
                    const ProcessLauncher& launcher = systemLauncher());

bool isDesktop(AppPlatform platform);

}  // namespace boxvane::exports
