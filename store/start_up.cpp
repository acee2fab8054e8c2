/*
 * Gathers everything the store needs at start-up into one state object on the io executor, then
 * posts it back through the store's handle to be installed. File troubles from the loaders collect
 * in that state, so the store receives them along with the data.
 */
#include "store/start_up.h"

#include <algorithm>

#include "storage/library_files.h"
#include "storage/seeding.h"
#include "storage/settings.h"
#include "usage/usage_file.h"

namespace boxvane::store {

LoadedState readStartState(const storage::DataFolder& folder) {
  // What interrupted writes of an earlier run left behind.
  folder.removeLeftoverTemporaryFiles();
  LoadedState state;
  storage::FileTroubles& troubles = state.troubles;
  const storage::Settings settings =
      storage::settingsFromJson(storage::loadSettings(folder, &troubles));
  // Stays empty unless the loader reports a write of the box library; only then is a write result
  // passed on.
  std::optional<storage::WriteResult> boxesWritten;
  state.boxes = storage::loadAndSeedBoxes(folder, &troubles, &boxesWritten);
  if (boxesWritten) {
    state.writes.push_back(
        {std::string(storage::kBoxesFile), boxesWritten->ok, boxesWritten->reason});
  }
  state.userContainers = storage::loadContainers(folder, &troubles);
  state.options = storage::loadOptions(folder, &troubles);
  state.themeMode = settings.themeMode();
  state.setupPanelWidth = settings.setupPanelWidth();

  // Needs the boxes loaded above, because saved selections and priorities are checked against
  // them.
  const auto known = [&](const std::string& id) {
    return std::any_of(state.boxes.begin(), state.boxes.end(),
                       [&](const BoxType& b) { return b.id() == id; });
  };
  for (const auto& id : settings.selectedBoxIds()) {
    if (known(id)) state.selectedIds.push_back(id);
  }
  for (const auto& [id, priority] : settings.boxPriorities()) {
    if (known(id)) state.priorities.emplace(id, priority);
  }
  state.usageLog = usage::loadUsageLog(folder, &troubles);
  return state;
}

void startUp(AppStore& store) {
  store.ioExecutor().post([folder = store.dataFolder(), back = store.handle()] {
    // The capture initializer does the reading here, on the io executor, so only the finished
    // state travels back.
    back.post([state = readStartState(*folder)](AppStore& s) mutable {
      s.finishLoading(std::move(state));
    });
  });
}

}  // namespace boxvane::store
