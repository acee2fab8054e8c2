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
  // The desktop build describes itself as the Windows program it is.
  AppPlatform platform = AppPlatform::windows;
  // Runs the opening; the launcher may wait for the file manager, so this
  // must not be the UI thread. Null: Qt's global thread pool.
  store::Executor* background = nullptr;
  // Null: the system's launcher.
  const exports::ProcessLauncher* launcher = nullptr;
};

// Shows the data folder in the file manager, off the UI thread; failures
// leave no trace.
void openDataFolderInBackground(std::shared_ptr<const storage::DataFolder> folder,
                                const SettingsServices& services);

}  // namespace boxvane::screens
