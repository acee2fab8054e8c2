#include "store/app_store.h"

#include <algorithm>

#include "storage/library_files.h"
#include "usage/usage_file.h"

namespace boxvane::store {

AppStore::AppStore(std::shared_ptr<const storage::DataFolder> folder, Executor& io, Executor& ui)
    : folder_(std::move(folder)),
      io_(io),
      ui_(ui),
      listeners_(std::make_shared<ListenerSet>()),
      progressListeners_(std::make_shared<ListenerSet>()) {}

// The runner goes first, so a worker it joins finds the rest of the store whole.
AppStore::~AppStore() { runner_.reset(); }

Subscription AppStore::subscribe(Listener listener) { return listeners_->add(std::move(listener)); }

void AppStore::notify() { listeners_->notify(); }

void StoreHandle::post(std::function<void(AppStore&)> task) const {
  ui_->post([store = store_, alive = alive_, task = std::move(task)] {
    if (alive.lock()) task(*store);  // the store lives and dies on this thread
  });
}

// --- Files ---------------------------------------------------------------

AppStore::FileWrite AppStore::boxesWrite() const {
  return {storage::kBoxesFile, storage::boxesFileText(boxes_)};
}

AppStore::FileWrite AppStore::containersWrite() const {
  return {storage::kContainersFile, storage::containersFileText(userContainers_)};
}

AppStore::FileWrite AppStore::optionsWrite() const {
  return {storage::kOptionsFile, storage::optionsFileText(options_)};
}

AppStore::FileWrite AppStore::settingsWrite() const {
  storage::Settings::Fields f;
  f.themeMode = themeMode_;
  f.selectedBoxIds = selectedIds_;
  f.boxPriorities = priorities_;
  f.setupPanelWidth = setupPanelWidth_;
  f.presetVer = storage::kPresetVersion;
  return {storage::kSettingsFile, storage::settingsFileText(storage::Settings(std::move(f)))};
}

AppStore::FileWrite AppStore::usageWrite() const {
  return {usage::kUsageFile, usage::usageFileText(usageLog_)};
}

// The texts are made here, on the UI thread, from the state as it is now;
// only finished texts cross to the io thread.
void AppStore::write(std::vector<FileWrite> writes) {
  io_.post([folder = folder_, writes = std::move(writes)] {
    for (const auto& w : writes) folder->writeText(w.name, w.text);  // failures stay silent
  });
}

void AppStore::writeThenNotify(std::vector<FileWrite> writes) {
  io_.post([folder = folder_, writes = std::move(writes), back = handle()] {
    for (const auto& w : writes) folder->writeText(w.name, w.text);
    back.post([](AppStore& store) { store.notify(); });
  });
}

void AppStore::saveSettings() { write({settingsWrite()}); }

// --- Lookups -------------------------------------------------------------

namespace {

int valueOr(const std::map<std::string, int>& map, std::string_view id, int fallback) {
  const auto it = map.find(std::string(id));
  return it == map.end() ? fallback : it->second;
}

bool contains(const std::vector<std::string>& ids, std::string_view id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

int AppStore::quantityOf(std::string_view id) const { return valueOr(quantities_, id, 0); }
int AppStore::volumeRatioOf(std::string_view id) const { return valueOr(volumeRatios_, id, 1); }
int AppStore::priorityOf(std::string_view id) const { return valueOr(priorities_, id, 0); }
bool AppStore::isSelected(std::string_view id) const { return contains(selectedIds_, id); }
bool AppStore::isCandidate(std::string_view id) const { return contains(candidateIds_, id); }

bool AppStore::hasBox(std::string_view id) const {
  return std::any_of(boxes_.begin(), boxes_.end(), [&](const BoxType& b) { return b.id() == id; });
}

// --- Start-up --------------------------------------------------------------

void AppStore::finishLoading(LoadedState state) {
  boxes_ = std::move(state.boxes);
  userContainers_ = std::move(state.userContainers);
  options_ = std::move(state.options);
  themeMode_ = state.themeMode;
  setupPanelWidth_ = state.setupPanelWidth;
  candidateIds_.assign(kStartCandidateIds.begin(), kStartCandidateIds.end());
  selectedIds_ = std::move(state.selectedIds);
  priorities_ = std::move(state.priorities);
  usageLog_ = std::move(state.usageLog);
  loaded_ = true;
  notify();
}

// --- Computation -------------------------------------------------------------

void AppStore::setComputeRunner(std::shared_ptr<ComputeRunner> runner) {
  runner_ = std::move(runner);
}

void AppStore::compute() {
  if (runner_) runner_->start(*this);
}

bool AppStore::beginComputation() {
  if (computing_) return false;
  computing_ = true;
  progress_.reset();
  error_.reset();
  notify();
  return true;
}

void AppStore::takeOverPlan(PackingPlan plan, std::vector<PackingPlan> alternatives) {
  plan_ = std::move(plan);
  alternatives_ = std::move(alternatives);
}

void AppStore::failComputation(std::string_view description) {
  error_ = std::string(kComputeFailedPrefix) + std::string(description);
  plan_.reset();
  alternatives_.clear();
}

void AppStore::endComputation() {
  computing_ = false;
  progress_.reset();
  notify();
}

void AppStore::stopComputation() {
  if (!computing_) return;
  if (runner_) runner_->stop();
  endComputation();
}

void AppStore::reportProgress(const engine::SearchProgress& progress) {
  if (!computing_) return;
  progress_ = progress;
  progressListeners_->notify();
}

Subscription AppStore::subscribeProgress(Listener listener) {
  return progressListeners_->add(std::move(listener));
}

}  // namespace boxvane::store
