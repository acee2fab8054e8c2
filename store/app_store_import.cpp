// Many box types at once, as an import brings them: one change of the
// library, one write, one notification.

#include <unordered_map>
#include <unordered_set>

#include "store/app_store.h"

namespace boxvane::store {

void AppStore::importBoxes(const std::vector<BoxType>& boxes,
                           const std::map<std::string, int>& quantities) {
  // By id, so an import of many thousand types stays linear.
  std::unordered_map<std::string, std::size_t> indexOf;
  for (std::size_t i = 0; i < boxes_.size(); ++i) indexOf.emplace(boxes_[i].id(), i);
  bool replaced = false;
  for (const BoxType& box : boxes) {
    const auto it = indexOf.find(box.id());
    if (it != indexOf.end()) {
      boxes_[it->second] = box;
      replaced = true;
    } else {
      indexOf.emplace(box.id(), boxes_.size());
      boxes_.push_back(box);
    }
  }
  std::unordered_set<std::string> selected(selectedIds_.begin(), selectedIds_.end());
  bool selectionChanged = false;
  for (const auto& [id, n] : quantities) {
    if (n < 1 || !indexOf.contains(id)) continue;
    quantities_[id] = n;
    if (selected.insert(id).second) {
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
