#include "store/start_up.h"

#include <algorithm>

#include "storage/library_files.h"
#include "storage/seeding.h"
#include "storage/settings.h"
#include "usage/usage_file.h"

namespace boxvane::store {

LoadedState readStartState(const storage::DataFolder& folder) {
  const storage::Settings settings = storage::settingsFromJson(storage::loadSettings(folder));
  LoadedState state;
  state.boxes = storage::loadAndSeedBoxes(folder);
  state.userContainers = storage::loadContainers(folder);
  state.options = storage::loadOptions(folder);
  state.themeMode = settings.themeMode();
  state.setupPanelWidth = settings.setupPanelWidth();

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
  state.usageLog = usage::loadUsageLog(folder);
  return state;
}

void startUp(AppStore& store) {
  store.ioExecutor().post([folder = store.dataFolder(), back = store.handle()] {
    back.post([state = readStartState(*folder)](AppStore& s) mutable {
      s.finishLoading(std::move(state));
    });
  });
}

}  // namespace boxvane::store
