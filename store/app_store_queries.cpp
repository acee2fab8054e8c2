/*
 * Answers what is selected, what would be packed and which containers are on offer, worked out
 * afresh from the store's state at each call and without changing it. The job holds ids, while the
 * records come from walking the libraries, so results follow library order and not the order of
 * choosing. The check for whether a computation may start rests on the same lists.
 */
#include <algorithm>

#include "store/app_store.h"

namespace boxvane::store {

std::vector<BoxType> AppStore::selectedBoxes() const {
  std::vector<BoxType> selected;
  for (const auto& box : boxes_) {
    if (isSelected(box.id())) selected.push_back(box);
  }
  return selected;
}

std::vector<PlanItem> AppStore::planItems() const {
  std::vector<PlanItem> items;
  for (const auto& box : boxes_) {
    const int quantity = quantityOf(box.id());
    if (!isSelected(box.id()) || quantity < 1) continue;
    items.emplace_back(box, quantity, priorityOf(box.id()), volumeRatioOf(box.id()));
  }
  return items;
}

int AppStore::totalQuantity() const {
  int total = 0;
  for (const auto& box : boxes_) {
    if (isSelected(box.id())) total += quantityOf(box.id());
  }
  return total;
}

// Presets come first, then the user's other containers. With presets A and B and user records C
// and an edited B, the result is A, edited B, C.
std::vector<ContainerSpec> AppStore::containerLibrary() const {
  std::vector<ContainerSpec> library = builtInPresets();
  const auto isPresetId = [&](const std::string& id) {
    return std::any_of(library.begin(), library.end(),
                       [&](const ContainerSpec& p) { return p.id() == id; });
  };
  std::vector<ContainerSpec> others;
  for (const auto& spec : userContainers_) {
    if (!isPresetId(spec.id())) others.push_back(spec);
  }
  // Each preset shows the user's version of it, in the preset's place.
  for (auto& preset : library) {
    const auto edited = std::find_if(userContainers_.begin(), userContainers_.end(),
                                     [&](const ContainerSpec& s) { return s.id() == preset.id(); });
    if (edited != userContainers_.end()) preset = *edited;
  }
  library.insert(library.end(), others.begin(), others.end());
  return library;
}

std::vector<ContainerSpec> AppStore::candidateContainers() const {
  const std::vector<ContainerSpec> library = containerLibrary();
  std::vector<ContainerSpec> candidates;
  for (const auto& spec : library) {
    if (isCandidate(spec.id())) candidates.push_back(spec);
  }
  // A computation needs a container, so the first of the library stands in when no candidate is
  // found there.
  if (candidates.empty() && !library.empty()) candidates.push_back(library.front());
  return candidates;
}

bool AppStore::canCompute() const {
  if (computing_) return false;
  // setMode() clears the quantities on entering this mode, so a selected type is enough; other
  // modes also need a quantity of at least 1.
  if (mode() == PackingMode::singleCargo) return !selectedBoxes().empty();
  return !planItems().empty();
}

}  // namespace boxvane::store
