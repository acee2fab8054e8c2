/*
 * Posts the opening of the data folder to an executor, using the system launcher and a detached
 * executor where the services name none.
 */
#include "screens/settings/settings_services.h"

#include "export/open_with_system.h"
#include "store/detached_executor.h"

namespace boxvane::screens {

void openDataFolderInBackground(std::shared_ptr<const storage::DataFolder> folder,
                                const SettingsServices& services) {
  if (!folder) return;
  const exports::ProcessLauncher* launcher =
      services.launcher != nullptr ? services.launcher : &exports::systemLauncher();
  // The task shares ownership of the folder but not of the launcher, which must outlive it.
  auto task = [folder = std::move(folder), launcher] {
    exports::openDataFolder(*folder, *launcher);
  };
  if (services.background != nullptr) {
    services.background->post(std::move(task));
  } else {
    store::DetachedExecutor().post(std::move(task));
  }
}

}  // namespace boxvane::screens
