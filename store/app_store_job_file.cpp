// The job as a file: what a save carries, and opening one into the store.

#include <algorithm>
#include <set>

#include "store/app_store.h"

namespace boxvane::store {
namespace {

// Leaves out the counts of box types outside `ids`, so a file carries no quantities, ratios or
// priorities for cargo it does not contain.
std::map<std::string, int> onlyFor(const std::map<std::string, int>& counts,
                                   const std::set<std::string>& ids) {
  std::map<std::string, int> kept;
  for (const auto& [id, n] : counts) {
    if (ids.contains(id)) kept[id] = n;
  }
  return kept;
}

// Moves counts from the document's ids to the library's. An id without an entry in `ids` belongs
// to cargo that was not taken over, so its count is left out: {a: 5, b: 2} with {a: c} gives {c:
// 5}.
std::map<std::string, int> renamed(const std::map<std::string, int>& counts,
                                   const std::map<std::string, std::string>& ids) {
  std::map<std::string, int> out;
  for (const auto& [id, n] : counts) {
    if (const auto it = ids.find(id); it != ids.end()) out[it->second] = n;
  }
  return out;
}

// A new container id not in `library`: ids are stamped in microseconds, so
// two copies made in one go could meet.
std::string freeContainerId(const std::vector<ContainerSpec>& library,
                            const std::vector<ContainerSpec>& more) {
  const auto taken = [&](const std::string& id) {
    const auto same = [&](const ContainerSpec& s) { return s.id() == id; };
    return std::any_of(library.begin(), library.end(), same) ||
           std::any_of(more.begin(), more.end(), same);
  };
  // The plain id is tried first, then numbered ones: with c7 and c7_2 taken, the result is c7_3.
  const std::string base = newContainerId();
  std::string id = base;
  for (int n = 2; taken(id); ++n) id = base + "_" + std::to_string(n);
  return id;
}

}  // namespace

// Starts from the selected cargo and trims the kept job's maps to it, so the document stands on
// its own. Containers that another machine may not have are carried as whole records, which
// matchJob() needs to compare content.
JobDocument AppStore::jobDocument() const {
  JobDocument document;
  document.cargo = selectedBoxes();
  std::set<std::string> ids;
  for (const BoxType& box : document.cargo) ids.insert(box.id());
  KeptJob job = keptJob();
  job.quantities = onlyFor(job.quantities, ids);
  job.volumeRatios = onlyFor(job.volumeRatios, ids);
  job.priorities = onlyFor(job.priorities, ids);
  if (job.savedQuantities) job.savedQuantities = onlyFor(*job.savedQuantities, ids);
  job.candidateIds.clear();
  // In the order they were chosen, as job.json keeps them.
  const std::vector<ContainerSpec> library = containerLibrary();
  std::vector<ContainerSpec> chosen;
  for (const std::string& id : candidateIds_) {
    const auto it = std::find_if(library.begin(), library.end(),
                                 [&](const ContainerSpec& s) { return s.id() == id; });
    if (it != library.end()) chosen.push_back(*it);
  }
  // None of the candidate ids may be in the library any more; the document then names the fallback
  // that candidateContainers() gives.
  if (chosen.empty()) chosen = candidateContainers();
  for (const ContainerSpec& spec : chosen) {
    job.candidateIds.push_back(spec.id());
    // Every machine has the built-in types as they come.
    const auto preset = presetById(spec.id());
    // A preset the user edited differs from the built-in one with its id, so its record is
    // carried. An unedited one travels by id only, and openJob() accepts it that way.
    if (!preset || !(*preset == spec)) document.containers.push_back(spec);
  }
  document.job = std::move(job);
  return document;
}

// Changes nothing, so a caller can see what opening would add before deciding on `addToLibraries`;
// openJob() matches again on the state it finds.
JobMatch AppStore::matchJobDocument(const JobDocument& document) const {
  return matchJob(document, boxes_, containerLibrary());
}

// Fills two maps from document ids to library ids, then translates the job through them. With
// `addToLibraries`, unknown records are added and altered ones copied under new ids. Without it
// the libraries stay as they are: unknown records drop out of the job, and altered ones stand for
// the library's version with the same id.
JobOpened AppStore::openJob(const JobDocument& document, bool addToLibraries) {
  const JobMatch match = matchJobDocument(document);
  JobOpened opened;
  std::map<std::string, std::string> cargoIds = match.cargoIds;
  std::map<std::string, std::string> containerIds = match.containerIds;
  // Records are only appended below, so comparing sizes at the end is enough to tell which library
  // file needs a write.
  const std::size_t boxCount = boxes_.size();
  const std::size_t containerCount = userContainers_.size();

  for (const BoxType& box : match.newCargo) {
    if (!addToLibraries) {
      ++opened.droppedCargo;
      continue;
    }
    boxes_.push_back(box);
    cargoIds[box.id()] = box.id();
    ++opened.addedCargo;
  }
  for (const BoxType& box : match.changedCargo) {
    if (!addToLibraries) {
      cargoIds[box.id()] = box.id();
      ++opened.libraryCargo;
      continue;
    }
    BoxType::Fields fields = box.fields();
    fields.id.clear();  // a new one
    boxes_.emplace_back(std::move(fields));
    // The copy gets its id on construction, so it is read back here. Mapping to the old id would
    // tie the job's counts to the library's differing type.
    cargoIds[box.id()] = boxes_.back().id();
    ++opened.copiedCargo;
  }
  // This snapshot holds the presets too. It misses what the loops below add, which is why
  // freeContainerId() is also given userContainers_ as it grows.
  const std::vector<ContainerSpec> library = containerLibrary();
  for (const ContainerSpec& spec : match.newContainers) {
    if (!addToLibraries) continue;  // counted with the candidates below
    userContainers_.push_back(spec);
    containerIds[spec.id()] = spec.id();
    ++opened.addedContainers;
  }
  for (const ContainerSpec& spec : match.changedContainers) {
    if (!addToLibraries) {
      containerIds[spec.id()] = spec.id();
      ++opened.libraryContainers;
      continue;
    }
    ContainerSpec::Fields fields = spec.fields();
    fields.id = freeContainerId(library, userContainers_);
    fields.builtIn = false;
    userContainers_.emplace_back(std::move(fields));
    containerIds[spec.id()] = userContainers_.back().id();
    ++opened.addedContainers;
  }

  std::vector<std::string> candidates;
  for (const std::string& id : document.job.candidateIds) {
    std::string own;
    if (const auto it = containerIds.find(id); it != containerIds.end()) {
      // An unedited preset is not among the document's containers, so matching made no entry for
      // it and it is recognised by its id here.
      own = it->second;
    } else if (presetById(id) && !std::any_of(document.containers.begin(),
                                               document.containers.end(),
                                               [&](const ContainerSpec& s) { return s.id() == id; })) {
      own = id;  // a built-in type named by id only
    } else {
      ++opened.droppedContainers;
      continue;
    }
    if (std::find(candidates.begin(), candidates.end(), own) == candidates.end()) {
      candidates.push_back(own);
    }
  }

  std::vector<std::string> selection;
  for (const BoxType& box : document.cargo) {
    const auto it = cargoIds.find(box.id());
    if (it == cargoIds.end()) continue;
    // Two document ids can lead to one library id. If a matches library type b by content, and the
    // document's own b is altered but not added, both map to b, which must be selected once.
    if (std::find(selection.begin(), selection.end(), it->second) == selection.end()) {
      selection.push_back(it->second);
    }
  }

  PackOptions::Changes changes;
  changes.mode = document.job.mode;
  // Read before options_ is replaced; afterwards the two modes would be equal and the options file
  // would not be written.
  const bool modeChanged = document.job.mode != options_.mode();
  options_ = options_.copyWith(changes);
  selectedIds_ = std::move(selection);
  quantities_ = renamed(document.job.quantities, cargoIds);
  volumeRatios_ = renamed(document.job.volumeRatios, cargoIds);
  priorities_ = renamed(document.job.priorities, cargoIds);
  // Quantities set aside by the previous job must go even if this document has none, or setMode()
  // would bring them back on leaving single cargo mode.
  savedQuantities_.reset();
  if (document.job.savedQuantities) {
    savedQuantities_ = renamed(*document.job.savedQuantities, cargoIds);
  }
  // When no candidate could be taken over, the previous ones stay rather than an empty list.
  if (!candidates.empty()) candidateIds_ = std::move(candidates);
  error_.reset();
  dropPlan();

  std::vector<FileWrite> writes;
  if (boxes_.size() != boxCount) writes.push_back(boxesWrite());
  if (userContainers_.size() != containerCount) writes.push_back(containersWrite());
  if (modeChanged) writes.push_back(optionsWrite());
  writes.push_back(settingsWrite());
  writes.push_back(jobWrite());
  writeThenNotify(std::move(writes));
  return opened;
}

}  // namespace boxvane::store
