#pragma once
// The store's compute operation on a background thread: the job goes out as
// one JSON text, the answer (or the failure's description) comes back as one
// text, and it is read and taken over on the UI thread.
//
// Lifetime: the thread of the last run is held here, and the store is this
// runner's only owner (installWorkerComputeRunner), so the thread is asked to
// stop and joined while the store is destroyed. An answer that the thread
// still posts then reaches the `ui` executor after the store is gone and is
// dropped there by StoreHandle. The `ui` executor must queue its tasks for
// the store's own thread (an inline one would run them on the worker).

#include <thread>

#include "model/clock.h"
#include "store/app_store.h"
#include "store/compute_runner.h"
#include "store/worker_entry.h"

namespace boxvane::store {

// Description of a failure that carried none.
inline constexpr std::string_view kUnknownWorkerFailure = "未知错误";

class WorkerComputeRunner final : public ComputeRunner {
 public:
  // `clock` times each run for the usage log; it must outlive the runner.
  explicit WorkerComputeRunner(WorkerEntry entry = runEngineJob,
                               const Clock& clock = currentClock());
  // Asks a running worker to stop and waits for it.
  ~WorkerComputeRunner() override = default;
  WorkerComputeRunner(const WorkerComputeRunner&) = delete;
  WorkerComputeRunner& operator=(const WorkerComputeRunner&) = delete;

  void start(AppStore& store) override;

 private:
  WorkerEntry entry_;
  const Clock* clock_;
  std::jthread worker_;  // the last run's thread
};

// Gives `store` a WorkerComputeRunner, owned by the store alone.
void installWorkerComputeRunner(AppStore& store, WorkerEntry entry = runEngineJob,
                                const Clock& clock = currentClock());

}  // namespace boxvane::store
