// Many box types at once, as an import brings them: one change of the
// library, one write, one notification.

#include <algorithm>

#include "store/app_store.h"

namespace boxvane::store {

void AppStore::importBoxes(const std::vector<BoxType>& boxes,
                           const std::map<std::string, int>& quantities) {
  bool replaced = false;
  for (const BoxType& box : boxes) {
    const auto it = std::find_if(boxes_.begin(), boxes_.end(),
                                 [&](const BoxType& b) { return b.id() == box.id(); });
    if (it != boxes_.end()) {
      *it = box;
      replaced = true;
    } else {
      boxes_.push_back(box);
    }
  }
  bool selectionChanged = false;
  for (const auto& [id, n] : quantities) {
    if (n < 1 || !hasBox(id)) continue;
    quantities_[id] = n;
    if (!isSelected(id)) {
      selectedIds_.push_back(id);
      selectionChanged = true;
    }
  }
  // A replaced type may no longer fit the plan that was computed with it;
  // a changed selection makes it another job.
  if (replaced || selectionChanged) dropPlan();
  std::vector<FileWrite> writes{boxesWrite()};
  if (selectionChanged) writes.push_back(settingsWrite());
  writeThenNotify(std::move(writes));
}

}  // namespace boxvane::store
