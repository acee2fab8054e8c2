/*
 * Keeps the app state on the UI thread, makes file texts from it for the io executor to write, and
 * turns the outcomes into notices and notifications. Saves pass through startWrites, which comes
 * back by a StoreHandle to takeSaveOutcomes when there is something to tell. finishLoading
 * installs the state read at start-up, with the kept job laid over the settings. A computation
 * runs between beginComputation and endComputation; takeOverPlan and failComputation set its
 * outcome without notifying, so they belong before endComputation, which does.
 */
#include "store/app_store.h"

#include <algorithm>

#include "storage/job_file.h"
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
  // The weak pointer to the store's listener set serves as the sign of life. It is checked when
  // the task runs, not when it is posted, and the raw store pointer is used only after that check.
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
  // Written as the current generation, whatever the loaded settings held.
  f.presetVer = storage::kPresetVersion;
  return {storage::kSettingsFile, storage::settingsFileText(storage::Settings(std::move(f)))};
}

KeptJob AppStore::keptJob() const {
  // The selection is not copied here; settingsWrite saves it. Priorities go into both files, and
  // at start-up those of the job win.
  KeptJob job;
  job.mode = options_.mode();
  job.quantities = quantities_;
  job.volumeRatios = volumeRatios_;
  job.priorities = priorities_;
  job.candidateIds = candidateIds_;
  job.savedQuantities = savedQuantities_;
  return job;
}

AppStore::FileWrite AppStore::jobWrite() const {
  return {storage::kJobFile, storage::jobFileText(keptJob())};
}

AppStore::FileWrite AppStore::usageWrite() const {
  return {usage::kUsageFile, usage::usageFileText(usageLog_)};
}

std::optional<AppStore::FileWrite> AppStore::currentWrite(std::string_view file) const {
  // Builds the texts in turn until the name matches, so the names stay in one place, the write
  // makers. An unknown name yields nothing.
  for (FileWrite (AppStore::*make)() const :
       {&AppStore::boxesWrite, &AppStore::containersWrite, &AppStore::optionsWrite,
        &AppStore::settingsWrite, &AppStore::usageWrite, &AppStore::jobWrite}) {
    FileWrite w = (this->*make)();
    if (w.name == file) return w;
  }
  return std::nullopt;
}

void AppStore::write(std::vector<FileWrite> writes) { startWrites(std::move(writes), false); }

void AppStore::writeThenNotify(std::vector<FileWrite> writes) {
  startWrites(std::move(writes), true);
}

// The texts are made here, on the UI thread, from the state as it is now;
// only finished texts cross to the io thread.
void AppStore::startWrites(std::vector<FileWrite> writes, bool notifyAfter) {
  const auto listed = [&](std::string_view file) {
    return std::any_of(writes.begin(), writes.end(),
                       [&](const FileWrite& w) { return w.name == file; });
  };
  // A file whose save failed is tried again with every change.
  for (const auto& [file, reason] : failingSaves_) {
    if (listed(file)) continue;
    // The text is made anew from the present state, so a retry does not write the outdated text
    // that failed.
    if (auto w = currentWrite(file)) writes.push_back(std::move(*w));
  }
  // Comes after the failing files were added, so a blocked file is dropped whether the caller or
  // the retry listed it.
  std::erase_if(writes, [&](const FileWrite& w) { return writesBlocked(w.name); });
  // Only news of a failure, or of the end of one, has to come back.
  bool report = notifyAfter;
  // Worked out before posting, because failingSaves_ belongs to the UI thread. A file that was
  // failing has to report even a success, or its entry would never be cleared.
  for (const auto& w : writes) report = report || failingSaves_.count(std::string(w.name)) > 0;
  // Posted even when no write is left, so a caller that asked for a notification still gets one.
  // The task shares ownership of the folder and does not touch the store on the io thread.
  io_.post([folder = folder_, writes = std::move(writes), back = handle(), report, notifyAfter] {
    std::vector<SaveOutcome> outcomes;
    bool failed = false;
    for (const auto& w : writes) {
      const storage::WriteResult result = folder->writeText(w.name, w.text);
      outcomes.push_back({std::string(w.name), result.ok, result.reason});
      // One failed file does not keep the later ones from being written.
      failed = failed || !result.ok;
    }
    if (!report && !failed) return;
    back.post([outcomes = std::move(outcomes), notifyAfter](AppStore& store) {
      store.takeSaveOutcomes(outcomes, notifyAfter);
    });
  });
}

void AppStore::takeSaveOutcomes(const std::vector<SaveOutcome>& outcomes, bool notifyAfter) {
  bool news = false;
  for (const auto& o : outcomes) {
    if (o.ok) {
      // The erase stands left of the || so that it runs even when news is already true.
      news = failingSaves_.erase(o.file) > 0 || news;
      toldFailures_.erase(o.file);
      continue;
    }
    failingSaves_[o.file] = o.reason;
    // insert reports true only for a file not yet told of, so repeated failures update the reason
    // but add no second notice. A success above clears the mark, and the next failure is told
    // again.
    if (toldFailures_.insert(o.file).second) {
      notices_.push_back({StoreNotice::Kind::saveFailed, {saveFailedText(o.reason)}, o.file});
      news = true;
    }
  }
  if (notifyAfter || news) notify();
}

std::vector<StoreNotice> AppStore::takeNotices() {
  std::vector<StoreNotice> taken(std::make_move_iterator(notices_.begin()),
                                 std::make_move_iterator(notices_.end()));
  // The moved-from notices are still in the queue and have to be cleared, or hasNotices would stay
  // true.
  notices_.clear();
  return taken;
}

bool AppStore::writesBlocked(std::string_view file) const { return blocked_.count(file) > 0; }

void AppStore::retrySave(const std::string& file) {
  // A blocked or unknown file ends the call without a write or a notification.
  if (writesBlocked(file)) return;
  auto w = currentWrite(file);
  if (!w) return;
  // The user asked: a failure again is told again.
  toldFailures_.erase(file);
  startWrites({std::move(*w)}, true);
}

void AppStore::saveSettings() { write({settingsWrite()}); }

void AppStore::saveJob() { write({jobWrite()}); }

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
  // Set before the job is installed, because installJob leaves these in place when none of its own
  // candidates is known.
  candidateIds_.assign(kStartCandidateIds.begin(), kStartCandidateIds.end());
  selectedIds_ = std::move(state.selectedIds);
  priorities_ = std::move(state.priorities);
  // Must follow the assignments above: it checks priorities against boxes_, changes the mode
  // within options_ and replaces the priorities taken from the settings.
  if (state.job) installJob(std::move(*state.job));
  usageLog_ = std::move(state.usageLog);
  std::vector<std::string> unreadable;
  for (const auto& trouble : state.troubles.all()) {
    // Each trouble is told to the user, but only those that block writes keep their file from
    // being saved in this run.
    if (trouble.blocksWrites()) blocked_.insert(trouble.file);
    unreadable.push_back(unreadableFileText(trouble));
  }
  if (!unreadable.empty()) {
    notices_.push_back({StoreNotice::Kind::unreadableFiles, std::move(unreadable), {}});
  }
  // Set before the notification below, so listeners already find the store loaded.
  loaded_ = true;
  // Notifies once, with the start-up notices and any failed start-up write.
  takeSaveOutcomes(state.writes, true);
}

// The kept job's candidates count only where they still name a container
// of the library (a custom type deleted by hand is dropped); without any,
// the start candidates stay.
void AppStore::installJob(KeptJob job) {
  PackOptions::Changes changes;
  changes.mode = job.mode;
  options_ = options_.copyWith(changes);
  quantities_ = std::move(job.quantities);
  volumeRatios_ = std::move(job.volumeRatios);
  savedQuantities_ = std::move(job.savedQuantities);
  // Only the priorities are filtered by the library; quantities, ratios and saved quantities are
  // taken as they are.
  std::erase_if(job.priorities, [&](const auto& entry) { return !hasBox(entry.first); });
  priorities_ = std::move(job.priorities);
  // containerLibrary returns a new vector on each call, so it is fetched once, ahead of the loop.
  const std::vector<ContainerSpec> library = containerLibrary();
  std::vector<std::string> candidates;
  for (const auto& id : job.candidateIds) {
    const bool known = std::any_of(library.begin(), library.end(),
                                   [&](const ContainerSpec& s) { return s.id() == id; });
    if (known) candidates.push_back(id);
  }
  if (!candidates.empty()) candidateIds_ = std::move(candidates);
}

// --- Computation -------------------------------------------------------------

void AppStore::setComputeRunner(std::shared_ptr<ComputeRunner> runner) {
  runner_ = std::move(runner);
}

void AppStore::compute() {
  if (runner_) runner_->start(*this);
}

bool AppStore::beginComputation() {
  // A second start is refused here, so a caller may go on only when this returns true. The
  // previous plan stays on show until an outcome replaces it.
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
  // With the file name gone the plan counts as a computed one, which dropPlan may then discard.
  openedPlanFile_.reset();
}

void AppStore::failComputation(std::string_view description) {
  error_ = std::string(kComputeFailedPrefix) + std::string(description);
  // Removes an opened plan as well as a computed one, so an error does not stand beside an older
  // result.
  plan_.reset();
  openedPlanFile_.reset();
  alternatives_.clear();
}

void AppStore::endComputation() {
  computing_ = false;
  progress_.reset();
  notify();
}

void AppStore::stopComputation() {
  // Without this check, a stop while nothing runs would still notify the listeners.
  if (!computing_) return;
  if (runner_) runner_->stop();
  endComputation();
}

void AppStore::reportProgress(const engine::SearchProgress& progress) {
  // A report can arrive after the computation was stopped; taking it would leave progress on show
  // with nothing running.
  if (!computing_) return;
  progress_ = progress;
  progressListeners_->notify();
}

Subscription AppStore::subscribeProgress(Listener listener) {
  return progressListeners_->add(std::move(listener));
}

}  // namespace boxvane::store
