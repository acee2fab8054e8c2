#pragma once
// The one app-wide state holder: the libraries, the job being set up, the
// options and settings, the last plan, the computing state and the usage
// log. Screens read it and change it only through its operations; each
// operation ends by notifying the listeners, some at once and some after the
// file write it causes (on the `io` executor) has finished.
//
// All state is read and changed on the UI thread only; other threads come
// back to it through a StoreHandle.

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/search_progress.h"
#include "model/box_type.h"
#include "model/container_spec.h"
#include "model/job_document.h"
#include "model/kept_job.h"
#include "model/pack_options.h"
#include "model/packing_plan.h"
#include "model/plan_item.h"
#include "storage/files.h"
#include "storage/settings.h"
#include "store/compute_runner.h"
#include "store/executor.h"
#include "store/file_notices.h"
#include "store/job_opening.h"
#include "store/listeners.h"
#include "usage/usage_log.h"

namespace boxvane::store {

using storage::ThemeMode;

// The candidates every start begins with, in this order.
inline constexpr std::array<std::string_view, 3> kStartCandidateIds{"iso_40hq", "iso_20gp",
                                                                    "iso_40gp"};
inline constexpr int kSelectedQuantity = 10;
inline constexpr double kMinSetupPanelWidth = 320;
inline constexpr double kMaxSetupPanelWidth = 620;
inline constexpr std::string_view kComputeFailedPrefix = "计算失败：";

// The outcome of writing one file of the data folder.
struct SaveOutcome {
  std::string file;
  bool ok = false;
  std::string reason;  // when not ok
};

// What start-up read from the data folder, installed in one step.
struct LoadedState {
  std::vector<BoxType> boxes;
  std::vector<ContainerSpec> userContainers;
  PackOptions options = PackOptions::initial();
  ThemeMode themeMode = ThemeMode::system;
  double setupPanelWidth = storage::kDefaultSetupPanelWidth;
  std::vector<std::string> selectedIds;   // naming box types of `boxes` only
  std::map<std::string, int> priorities;  // likewise
  // The job of the last run (job.json), when it could be read; its
  // priorities take the place of those in the settings.
  std::optional<KeptJob> job;
  usage::UsageLog usageLog;
  // Files that could not be taken over whole; those without a kept copy are
  // not written in this run.
  storage::FileTroubles troubles;
  // The writes start-up made (boxes.json is rewritten at every start).
  std::vector<SaveOutcome> writes;
};

class AppStore;

// The way back to the store from another thread (a worker, the io thread):
// posts a task to the UI thread, where it runs only if the store still exists.
class StoreHandle {
 public:
  void post(std::function<void(AppStore&)> task) const;

 private:
  friend class AppStore;
  StoreHandle(AppStore* store, Executor* ui, std::weak_ptr<ListenerSet> alive)
      : store_(store), ui_(ui), alive_(std::move(alive)) {}

  AppStore* store_;
  Executor* ui_;
  std::weak_ptr<ListenerSet> alive_;
};

class AppStore {
 public:
  using Listener = std::function<void()>;

  // The executors must outlive the store; `io` should be drained before `ui`
  // goes away.
  AppStore(std::shared_ptr<const storage::DataFolder> folder, Executor& io, Executor& ui);
  ~AppStore();
  AppStore(const AppStore&) = delete;
  AppStore& operator=(const AppStore&) = delete;

  Subscription subscribe(Listener listener);

  // --- State -----------------------------------------------------------
  const std::vector<BoxType>& boxes() const { return boxes_; }
  const std::vector<ContainerSpec>& userContainers() const { return userContainers_; }
  const PackOptions& options() const { return options_; }
  PackingMode mode() const { return options_.mode(); }
  const std::optional<PackingPlan>& plan() const { return plan_; }
  const std::vector<PackingPlan>& alternatives() const { return alternatives_; }
  const std::optional<std::map<std::string, int>>& savedQuantities() const {
    return savedQuantities_;
  }
  const std::vector<std::string>& candidateIds() const { return candidateIds_; }
  const std::map<std::string, int>& quantities() const { return quantities_; }
  const std::map<std::string, int>& volumeRatios() const { return volumeRatios_; }
  const std::map<std::string, int>& priorities() const { return priorities_; }
  double setupPanelWidth() const { return setupPanelWidth_; }
  const std::vector<std::string>& selectedIds() const { return selectedIds_; }
  bool computing() const { return computing_; }
  bool loaded() const { return loaded_; }
  const std::optional<std::string>& error() const { return error_; }
  ThemeMode themeMode() const { return themeMode_; }
  const usage::UsageLog& usageLog() const { return usageLog_; }
  const std::shared_ptr<const storage::DataFolder>& dataFolder() const { return folder_; }

  int quantityOf(std::string_view id) const;     // 0 when absent
  int volumeRatioOf(std::string_view id) const;  // 1 when absent
  int priorityOf(std::string_view id) const;     // 0 when absent
  bool isSelected(std::string_view id) const;
  bool isCandidate(std::string_view id) const;

  // --- Queries (from the current state, never stored) --------------------
  std::vector<BoxType> selectedBoxes() const;
  std::vector<PlanItem> planItems() const;
  int totalQuantity() const;
  std::vector<ContainerSpec> containerLibrary() const;
  std::vector<ContainerSpec> candidateContainers() const;
  bool canCompute() const;

  // --- The job (notify at once) ------------------------------------------
  // Ids that name no box type of the library are ignored, so the selection
  // and priorities (which are saved) never name unknown cargo.
  void toggleBoxSelection(const std::string& id);
  void setQuantity(const std::string& id, int n);
  void setVolumeRatio(const std::string& id, int n);
  void setPriority(const std::string& id, int n);
  void clearQuantities();
  void toggleCandidateContainer(const std::string& id);
  void clearResult();

  // --- The libraries (notify after the save) -----------------------------
  void addBox(const BoxType& box);
  void replaceBox(const BoxType& box);
  void deleteBox(const std::string& id);
  void restoreSampleBoxes();
  void clearAllBoxes();
  // Many box types in one change (an import): a box whose id the library
  // holds replaces that entry in place, the others are appended in order;
  // each (id, n >= 1) of `quantities` naming a library type sets its
  // quantity and selects it. One write of boxes.json (and settings.json when
  // the selection grew), one notification after them. The plan is dropped
  // when a type was replaced or the selection changed.
  void importBoxes(const std::vector<BoxType>& boxes,
                   const std::map<std::string, int>& quantities);
  void addContainer(const ContainerSpec& spec);
  void saveContainer(const ContainerSpec& spec);
  void resetContainer(const std::string& id);
  void deleteContainer(const std::string& id);

  // --- Options and settings (notify after the save) ----------------------
  void setMode(PackingMode mode);
  void setOptions(const PackOptions& options);
  void setThemeMode(ThemeMode mode);
  void setSetupPanelWidth(double width);
  // Writes settings.json from the current state; does not notify.
  void saveSettings();
  // The job as job.json keeps it.
  KeptJob keptJob() const;

  // --- Job files ("保存任务…", "打开任务…") ---------------------------------
  // The job as a file carries it: the selected cargo types (the cargo
  // lines) with their figures, the candidates, and the records of the
  // candidates that are not unchanged built-in types.
  JobDocument jobDocument() const;
  // How the document's records meet the libraries now; asks nothing.
  JobMatch matchJobDocument(const JobDocument& document) const;
  // Replaces the job with the document's. With `addToLibraries`, cargo types
  // and containers the libraries lack are added (those whose id the library
  // holds with other content as copies with new ids); without, lines of
  // cargo the library lacks are dropped, candidates likewise, and a library
  // record with the same id stands for a changed one. A computed plan is
  // dropped (an opened one stays). Writes the files that changed and
  // notifies once they are written.
  JobOpened openJob(const JobDocument& document, bool addToLibraries);

  // --- An opened plan ("打开方案…") ---------------------------------------
  // A plan read from a plan file, shown in place of a computed one. It is
  // only looked at: no file is written for it, changes to the job or the
  // libraries leave it on show, and it goes with "清除结果", a computation's
  // outcome or another plan.
  void showOpenedPlan(PackingPlan plan, std::string fileName);
  // The file name of the plan on show when it was opened, else nothing.
  const std::optional<std::string>& openedPlanFile() const { return openedPlanFile_; }

  // --- Usage log ----------------------------------------------------------
  // When the log is on: appends an event stamped now and saves the file (no
  // notification; the computation that records it notifies).
  void recordEvent(const std::string& name, const Json& props);
  void setUsageLogEnabled(bool on);
  void clearUsageLog();
  bool isUsageLogEnabled() const { return usageLog_.enabled(); }

  // --- The files' fate ---------------------------------------------------
  // What the user is to be told, oldest first, handed over once: the files
  // start-up could not read (one notice for all of them) and each file whose
  // save failed (once, until a save of it succeeds again).
  std::vector<StoreNotice> takeNotices();
  bool hasNotices() const { return !notices_.empty(); }
  // Files whose last save failed, with the reason; each is written again
  // with the next change of anything and by retrySave.
  const std::map<std::string, std::string>& failingSaves() const { return failingSaves_; }
  // True for a file that must not be written in this run (start-up could
  // neither read it whole nor keep a copy of it).
  bool writesBlocked(std::string_view file) const;
  // Writes `file` again from the current state now; a new failure is told
  // again. Notifies once the write is done.
  void retrySave(const std::string& file);

  // --- Start-up -------------------------------------------------------------
  // Installs what start-up read, marks the store loaded and notifies.
  void finishLoading(LoadedState state);

  // --- Computation (the body of compute() is the runner's) ------------------
  void setComputeRunner(std::shared_ptr<ComputeRunner> runner);
  // Hands over to the runner; without one there is nothing to run.
  void compute();
  // False, changing nothing, while a computation runs; else computing, no
  // error, notify.
  bool beginComputation();
  // The decoded answer.
  void takeOverPlan(PackingPlan plan, std::vector<PackingPlan> alternatives);
  // error = "计算失败：" + description; no plan, no alternatives.
  void failComputation(std::string_view description);
  // Not computing any more; notify.
  void endComputation();
  // The "停止" action: the store ends the running computation at once (not
  // computing, the previous plan and error kept, nothing logged, notify)
  // and the runner has its job end at the next check.
  void stopComputation();
  // The latest report of the running computation; ignored when none runs.
  // Tells only the progress listeners.
  void reportProgress(const engine::SearchProgress& progress);
  // Nothing before the first report and while no computation runs.
  const std::optional<engine::SearchProgress>& computeProgress() const { return progress_; }
  // Told of progress reports only, which come several times a second.
  Subscription subscribeProgress(Listener listener);

  // Taken on the UI thread, used from any thread.
  StoreHandle handle() { return StoreHandle(this, &ui_, listeners_); }
  Executor& ioExecutor() const { return io_; }

 private:
  struct FileWrite {
    std::string_view name;
    std::string text;
  };

  bool hasBox(std::string_view id) const;
  void notify();
  // The computed plan only; an opened plan has nothing to do with the job.
  void dropPlan() {
    if (!openedPlanFile_) plan_.reset();
  }
  FileWrite boxesWrite() const;
  FileWrite containersWrite() const;
  FileWrite optionsWrite() const;
  FileWrite settingsWrite() const;
  FileWrite usageWrite() const;
  FileWrite jobWrite() const;
  void saveJob();
  void installJob(KeptJob job);
  // The write of `file` with the current state.
  std::optional<FileWrite> currentWrite(std::string_view file) const;
  // Starts the writes in order on `io`, without waiting for them.
  void write(std::vector<FileWrite> writes);
  // Starts the writes and notifies on the UI thread once the last is done.
  void writeThenNotify(std::vector<FileWrite> writes);
  // Both of the above; files whose last save failed go along, blocked files
  // are left out.
  void startWrites(std::vector<FileWrite> writes, bool notifyAfter);
  // Back on the UI thread: records which files failed and tells of each new
  // failure; notifies when told to or when there is news.
  void takeSaveOutcomes(const std::vector<SaveOutcome>& outcomes, bool notifyAfter);

  std::shared_ptr<const storage::DataFolder> folder_;
  Executor& io_;
  Executor& ui_;
  std::shared_ptr<ListenerSet> listeners_;
  std::shared_ptr<ListenerSet> progressListeners_;
  std::shared_ptr<ComputeRunner> runner_;

  std::vector<BoxType> boxes_;
  std::vector<ContainerSpec> userContainers_;
  PackOptions options_ = PackOptions::initial();
  std::optional<PackingPlan> plan_;
  std::optional<std::string> openedPlanFile_;
  std::vector<PackingPlan> alternatives_;
  std::optional<std::map<std::string, int>> savedQuantities_;
  std::vector<std::string> candidateIds_;
  std::map<std::string, int> quantities_;
  std::map<std::string, int> volumeRatios_;
  std::map<std::string, int> priorities_;
  double setupPanelWidth_ = storage::kDefaultSetupPanelWidth;
  std::vector<std::string> selectedIds_;
  bool computing_ = false;
  std::optional<engine::SearchProgress> progress_;
  bool loaded_ = false;
  std::optional<std::string> error_;
  ThemeMode themeMode_ = ThemeMode::system;
  usage::UsageLog usageLog_;

  std::set<std::string, std::less<>> blocked_;
  std::map<std::string, std::string> failingSaves_;
  std::set<std::string> toldFailures_;
  std::deque<StoreNotice> notices_;
};

}  // namespace boxvane::store
