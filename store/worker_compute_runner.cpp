#include "store/worker_compute_runner.h"

#include <exception>
#include <functional>
#include <utility>

#include "engine/worker.h"
#include "model/json_text.h"
#include "store/plan_computed_event.h"
#include "usage/usage_event.h"

namespace boxvane::store {
namespace {

// What the UI thread remembers of a run while the worker has it.
struct RunStart {
  PackingMode mode;
  int kinds;
  Stopwatch stopwatch;
};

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

engine::WorkerOutcome runEntry(const WorkerEntry& entry, const std::string& job,
                               std::stop_token stop) {
  try {
    return {.ok = true, .text = entry(job, std::move(stop))};
  } catch (const std::exception& e) {
    return {.ok = false, .text = json::plainMessage(e)};
  } catch (...) {
    return {.ok = false, .text = std::string(kUnknownWorkerFailure)};
  }
}

// On the UI thread: read the answer, take the plan over, log the run.
void finish(AppStore& store, const RunStart& run, const engine::WorkerOutcome& outcome) {
  try {
    if (!outcome.ok) {
      store.failComputation(outcome.text);
    } else {
      engine::PlanAnswer answer = engine::readAnswer(outcome.text);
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
  const RunStart run{store.mode(), static_cast<int>(items.size()), Stopwatch(*clock_)};
  try {
    std::string job = engine::buildJobMessage(store.candidateContainers(), items, store.options());
    // Made here on the UI thread; the worker only calls it with its outcome.
    std::function<void(engine::WorkerOutcome)> deliver = [back = store.handle(),
                                                          run](engine::WorkerOutcome outcome) {
      back.post([run, outcome = std::move(outcome)](AppStore& s) { finish(s, run, outcome); });
    };
    // Replacing the previous run's thread joins it; it has already delivered,
    // since a new run starts only after the last one ended.
    worker_ = std::jthread(
        [entry = entry_, job = std::move(job), deliver = std::move(deliver)](std::stop_token stop) {
          deliver(runEntry(entry, job, std::move(stop)));
        });
  } catch (const std::exception& e) {
    store.failComputation(json::plainMessage(e));
    store.endComputation();
  }
}

void installWorkerComputeRunner(AppStore& store, WorkerEntry entry, const Clock& clock) {
  store.setComputeRunner(std::make_shared<WorkerComputeRunner>(std::move(entry), clock));
}

}  // namespace boxvane::store
