#pragma once
// What the settings page needs from outside the store: the platform it
// describes, and where and how "打开数据目录" starts the file manager. Tests
// replace both so that nothing real is started.

#include <memory>

#include "export/process_launcher.h"
#include "model/app_platform.h"
#include "storage/files.h"
#include "store/executor.h"

namespace boxvane::screens {

struct SettingsServices {
  // The platform the program runs on.
  AppPlatform platform = hostPlatform();
  // Runs the opening, off the UI thread and the io thread (starting the file
  // manager may take a moment). Null: a thread of its own that nobody waits
  // for, so neither a save nor quitting waits for the file manager.
  store::Executor* background = nullptr;
  // Null: the system's launcher.
  const exports::ProcessLauncher* launcher = nullptr;
};

// Shows the data folder in the file manager, off the UI thread; failures
// leave no trace.
void openDataFolderInBackground(std::shared_ptr<const storage::DataFolder> folder,
                                const SettingsServices& services);

}  // namespace boxvane::screens
