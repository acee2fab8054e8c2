// The job being set up: selection, quantities, ratios, priorities,
// candidates and the result. These notify at once; the selection and the
// priorities are saved in settings.json, and the job in job.json, without
// waiting for the write.

#include <algorithm>

#include "storage/settings.h"
#include "store/app_store.h"

namespace boxvane::store {
namespace {

void setPositive(std::map<std::string, int>& map, const std::string& id, int n) {
  if (n > 0) {
    map[id] = n;
  } else {
    map.erase(id);
  }
}

}  // namespace

void AppStore::toggleBoxSelection(const std::string& id) {
  if (!hasBox(id)) return;
  const auto it = std::find(selectedIds_.begin(), selectedIds_.end(), id);
  if (it != selectedIds_.end()) {
    selectedIds_.erase(it);
  } else {
    selectedIds_.push_back(id);
    if (quantityOf(id) < 1) quantities_[id] = kSelectedQuantity;
  }
  dropPlan();
  write({settingsWrite(), jobWrite()});
  notify();
}

void AppStore::setQuantity(const std::string& id, int n) {
  setPositive(quantities_, id, n);
  saveJob();
  notify();
}

void AppStore::setVolumeRatio(const std::string& id, int n) {
  setPositive(volumeRatios_, id, n);
  saveJob();
  notify();
}

void AppStore::setPriority(const std::string& id, int n) {
  if (!hasBox(id)) return;
  setPositive(priorities_, id, std::min(n, storage::kMaxPriority));
  write({settingsWrite(), jobWrite()});
  notify();
}

void AppStore::clearQuantities() {
  quantities_.clear();
  dropPlan();
  saveJob();
  notify();
}

void AppStore::toggleCandidateContainer(const std::string& id) {
  const auto it = std::find(candidateIds_.begin(), candidateIds_.end(), id);
  if (it == candidateIds_.end()) {
    candidateIds_.push_back(id);
  } else if (candidateIds_.size() >= 2) {
    candidateIds_.erase(it);
  } else {
    return;  // the last candidate stays, and nothing changed
  }
  saveJob();
  notify();
}

void AppStore::clearResult() {
  plan_.reset();
  openedPlanFile_.reset();
  alternatives_.clear();
  notify();
}

void AppStore::showOpenedPlan(PackingPlan plan, std::string fileName) {
  plan_ = std::move(plan);
  alternatives_.clear();
  openedPlanFile_ = std::move(fileName);
  error_.reset();
  notify();
}

}  // namespace boxvane::store
