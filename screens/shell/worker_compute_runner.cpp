/*
 * Runs one packing computation off the UI thread and hands the result to the store. Starting
 * gathers the items, lets the store refuse, then sends the job to a worker. The worker's callback
 * only posts to the UI executor, and the posted task does all the store updates, ending the
 * computation after success and failure alike.
 */
#include "screens/shell/worker_compute_runner.h"

#include <exception>

#include "engine/worker.h"
#include "model/clock.h"

namespace boxvane::screens {
namespace {

std::vector<PlanItem> jobItems(const store::AppStore& store) {
  std::vector<PlanItem> items = store.planItems();
  // One-type mode without quantities packs the first selected type as far
  // as it goes.
  if (items.empty() && store.mode() == PackingMode::singleCargo) {
    const std::vector<BoxType> selected = store.selectedBoxes();
    // With nothing selected the list stays empty, and start returns before the store is told of a
    // computation.
    if (!selected.empty()) items.emplace_back(selected.front(), 0, 0, 1);
  }
  return items;
}

void takeOver(store::AppStore& store, const engine::WorkerOutcome& outcome, PackingMode mode,
              int kinds, const Stopwatch& stopwatch) {
  if (!outcome.ok) {
    store.failComputation(outcome.text);
    return;
  }
  try {
    engine::PlanAnswer answer = engine::readAnswer(outcome.text);
    // A reference into answer, so the figures must be read before takeOverPlan receives the moved
    // plan.
    const PackingPlan& plan = answer.plan;
    Json props = Json::object();
    props["mode"] = std::string(memberName(mode));
    props["kinds"] = kinds;
    props["quantity"] = store.totalQuantity();
    props["containers"] = static_cast<int>(plan.containers().size());
    props["utilization"] = plan.utilization();
    props["unplaced"] = plan.unplacedCount();
    props["ms"] = stopwatch.elapsedMs();
    store.takeOverPlan(std::move(answer.plan), std::move(answer.alternatives));
    store.recordEvent("plan_computed", props);
  } catch (const std::exception& error) {
    store.failComputation(error.what());
  }
}

}  // namespace

WorkerComputeRunner::WorkerComputeRunner(store::Executor& ui) : ui_(ui) {}

// Expires the token before worker_ is destroyed and joined, so an answer posted during that wait
// is already dropped.
WorkerComputeRunner::~WorkerComputeRunner() { alive_.reset(); }

void WorkerComputeRunner::start(store::AppStore& store) {
  std::vector<PlanItem> items = jobItems(store);
  if (items.empty() || store.computing()) return;
  if (!store.beginComputation()) return;
  const Stopwatch stopwatch;
  const PackingMode mode = store.mode();
  const int kinds = static_cast<int>(items.size());
  std::string job =
      engine::buildJobMessage(store.candidateContainers(), items, store.options());
  std::weak_ptr<int> alive = alive_;
  // The callback runs on the worker thread, so it captures the executor itself rather than this,
  // and leaves the token check to the posted task.
  store::Executor& ui = ui_;
  worker_ = engine::startWorker(
      std::move(job), [&ui, &store, alive, mode, kinds, stopwatch](engine::WorkerOutcome outcome) {
        ui.post([&store, alive, mode, kinds, stopwatch, outcome = std::move(outcome)] {
          if (alive.expired()) return;
          takeOver(store, outcome, mode, kinds, stopwatch);
          store.endComputation();
        });
      });
}

}  // namespace boxvane::screens
