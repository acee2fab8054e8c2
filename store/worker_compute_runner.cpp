#include "store/worker_compute_runner.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>

#include "engine/worker.h"
#include "model/json_text.h"
#include "store/answer_reading.h"
#include "store/plan_computed_event.h"
#include "usage/usage_event.h"

namespace boxvane::store {

struct WorkerComputeRunner::Run {
  PackingMode mode;
  int kinds;
  Stopwatch stopwatch;
  // Stopped by the user: the store has moved on. Read and written on the
  // UI thread only.
  bool abandoned = false;
};

namespace {

using Run = WorkerComputeRunner::Run;

std::vector<PlanItem> jobItems(const AppStore& store) {
  std::vector<PlanItem> items = store.planItems();
  // One-type mode without quantities fills with the first selected type
  // (library order) as far as it goes.
  if (items.empty() && store.mode() == PackingMode::singleCargo) {
    const std::vector<BoxType> selected = store.selectedBoxes();
    if (!selected.empty()) items.emplace_back(selected.front(), 0, 0, 1);
  }
  return items;
}

// On the worker's threads: hands each report to the UI thread.
class PostedProgress final : public engine::ProgressSink {
 public:
  PostedProgress(StoreHandle back, std::shared_ptr<Run> run)
      : back_(std::move(back)), run_(std::move(run)) {}
  void onProgress(const engine::SearchProgress& progress) override {
    back_.post([run = run_, progress](AppStore& store) {
      if (!run->abandoned) store.reportProgress(progress);
    });
  }

 private:
  StoreHandle back_;
  std::shared_ptr<Run> run_;
};

engine::WorkerOutcome runEntry(const WorkerEntry& entry, const std::string& job,
                               std::stop_token stop, engine::ProgressSink& progress) {
  try {
    return {.ok = true, .text = entry(job, std::move(stop), progress)};
  } catch (const engine::SearchStopped& stopped) {
    return {.ok = false, .text = engine::stoppedAnswer(stopped).value_or(""), .stopped = true};
  } catch (const std::exception& e) {
    return {.ok = false, .text = json::plainMessage(e)};
  } catch (...) {
    return {.ok = false, .text = std::string(kUnknownWorkerFailure)};
  }
}

// A stopped run: the previous plan stays and nothing is logged, unless the
// search kept a best plan and answered with it.
void finishStopped(AppStore& store, const engine::WorkerOutcome& outcome) {
  if (outcome.text.empty()) return;
  try {
    engine::PlanAnswer answer = readAnswerLean(outcome.text);
    store.takeOverPlan(std::move(answer.plan), std::move(answer.alternatives));
  } catch (const std::exception& e) {
    store.failComputation(json::plainMessage(e));
  }
}

// On the UI thread: read the answer, take the plan over, log the run.
void finish(AppStore& store, const Run& run, const engine::WorkerOutcome& outcome) {
  if (run.abandoned) {
    // The store ended this run when it was stopped; a newer one may be going.
    if (outcome.stopped && !outcome.text.empty() && !store.computing()) {
      finishStopped(store, outcome);
      store.endComputation();
    }
    return;
  }
  try {
    if (outcome.stopped) {
      finishStopped(store, outcome);
    } else if (!outcome.ok) {
      store.failComputation(outcome.text);
    } else {
      engine::PlanAnswer answer = readAnswerLean(outcome.text);
      const std::int64_t ms = run.stopwatch.elapsedMs();
      const Json props = planComputedProps(
          {.mode = run.mode, .kinds = run.kinds, .quantity = store.totalQuantity(), .ms = ms},
          answer.plan);
      store.takeOverPlan(std::move(answer.plan), std::move(answer.alternatives));
      store.recordEvent(std::string(usage::kPlanComputed), props);
    }
  } catch (const std::exception& e) {
    store.failComputation(json::plainMessage(e));
  }
  store.endComputation();
}

}  // namespace

WorkerComputeRunner::WorkerComputeRunner(WorkerEntry entry, const Clock& clock)
    : entry_(std::move(entry)), clock_(&clock) {}

void WorkerComputeRunner::start(AppStore& store) {
  const std::vector<PlanItem> items = jobItems(store);
  if (items.empty() || store.computing()) return;
  if (!store.beginComputation()) return;
  // Threads of earlier runs that have ended join at once.
  std::erase_if(threads_, [](const Thread& t) { return t.ended->load(); });
  auto run = std::make_shared<Run>(Run{.mode = store.mode(),
                                       .kinds = static_cast<int>(items.size()),
                                       .stopwatch = Stopwatch(*clock_)});
  try {
    std::string job = engine::buildJobMessage(store.candidateContainers(), items, store.options());
    // Made here on the UI thread; the worker only calls them.
    std::function<void(engine::WorkerOutcome)> deliver = [back = store.handle(),
                                                          run](engine::WorkerOutcome outcome) {
      back.post([run, outcome = std::move(outcome)](AppStore& s) { finish(s, *run, outcome); });
    };
    auto progress = std::make_shared<PostedProgress>(store.handle(), run);
    auto ended = std::make_shared<std::atomic<bool>>(false);
    std::jthread thread([entry = entry_, job = std::move(job), deliver = std::move(deliver),
                         progress, ended](std::stop_token stop) {
      deliver(runEntry(entry, job, std::move(stop), *progress));
      ended->store(true);
    });
    currentStop_ = thread.get_stop_source();
    threads_.push_back({std::move(thread), std::move(ended)});
    current_ = std::move(run);
  } catch (const std::exception& e) {
    store.failComputation(json::plainMessage(e));
    store.endComputation();
  }
}

void WorkerComputeRunner::stop() {
  if (!current_) return;
  current_->abandoned = true;
  currentStop_.request_stop();
  current_.reset();
}

std::size_t WorkerComputeRunner::liveThreads() const {
  return static_cast<std::size_t>(std::count_if(threads_.begin(), threads_.end(),
                                                [](const Thread& t) { return !t.ended->load(); }));
}

void installWorkerComputeRunner(AppStore& store, WorkerEntry entry, const Clock& clock) {
  store.setComputeRunner(std::make_shared<WorkerComputeRunner>(std::move(entry), clock));
}

}  // namespace boxvane::store
