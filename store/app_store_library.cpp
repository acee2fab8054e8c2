// The cargo library and the user's container types. Each change rewrites its
// file and notifies once the write is done.

#include <algorithm>

#include "storage/seeding.h"
#include "store/app_store.h"

namespace boxvane::store {
namespace {

template <typename Record>
void removeId(std::vector<Record>& list, std::string_view id) {
  std::erase_if(list, [&](const Record& r) { return r.id() == id; });
}

}  // namespace

void AppStore::addBox(const BoxType& box) {
  boxes_.push_back(box);
  writeThenNotify({boxesWrite()});
}

// The box keeps its place in the list. The plan is dropped because it may have been computed with
// the former version.
void AppStore::replaceBox(const BoxType& box) {
  std::replace_if(
      boxes_.begin(), boxes_.end(), [&](const BoxType& b) { return b.id() == box.id(); }, box);
  dropPlan();
  writeThenNotify({boxesWrite()});
}

// Quantity, priority and selection are cleared along with the box, so they do not go on naming an
// id that has left the library.
void AppStore::deleteBox(const std::string& id) {
  removeId(boxes_, id);
  quantities_.erase(id);
  priorities_.erase(id);
  std::erase(selectedIds_, id);
  dropPlan();
  writeThenNotify({boxesWrite(), jobWrite()});  // settings.json follows at its next write
}

// Samples are recognised by name, not id: one the user renamed is added again, while one with
// changed sizes but its old name is left alone.
void AppStore::restoreSampleBoxes() {
  for (const auto& sample : storage::sampleCargoList()) {
    const bool present = std::any_of(boxes_.begin(), boxes_.end(),
                                     [&](const BoxType& b) { return b.name() == sample.name(); });
    if (!present) boxes_.push_back(sample);
  }
  writeThenNotify({boxesWrite()});
}

void AppStore::clearAllBoxes() {
  boxes_.clear();
  quantities_.clear();
  selectedIds_.clear();
  // Priorities name box types too; none is left to name.
  priorities_.clear();
  dropPlan();
  writeThenNotify({boxesWrite(), settingsWrite(), jobWrite()});
}

void AppStore::addContainer(const ContainerSpec& spec) {
  userContainers_.push_back(spec);
  writeThenNotify({containersWrite()});
}

// Removing first makes this serve for both new and known ids. An edited preset is stored under the
// preset's id, and containerLibrary() then shows it in the preset's place.
void AppStore::saveContainer(const ContainerSpec& spec) {
  removeId(userContainers_, spec.id());
  userContainers_.push_back(spec);
  writeThenNotify({containersWrite()});
}

void AppStore::resetContainer(const std::string& id) {
  // For a preset, removing the user's version brings the built-in one back. Any other id has
  // nothing behind it, so the removal would delete the container for good.
  if (!presetById(id)) return;
  removeId(userContainers_, id);
  writeThenNotify({containersWrite()});
}

void AppStore::deleteContainer(const std::string& id) {
  removeId(userContainers_, id);
  // This may leave no candidate at all; candidateContainers() then falls back to the first
  // container of the library.
  std::erase(candidateIds_, id);
  writeThenNotify({containersWrite(), jobWrite()});
}

}  // namespace boxvane::store
