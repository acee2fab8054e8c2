#pragma once
// The store's compute operation on a background thread: the job goes out as
// one JSON text, the answer (or the failure's description) comes back as one
// text, and it is read and taken over on the UI thread. Progress reports
// come back the same way while the job runs.
//
// Stop: stop() asks the running job to end at its next check and forgets
// it; the store is free at once. Its thread is kept until it has ended, and
// a new run may start meanwhile.
//
// Lifetime: the threads are held here, and the store is this runner's only
// owner (installWorkerComputeRunner), so they are asked to stop and joined
// while the store is destroyed. An answer that a thread still posts then
// reaches the `ui` executor after the store is gone and is dropped there by
// StoreHandle. The `ui` executor must queue its tasks for the store's own
// thread (an inline one would run them on the worker).

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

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
  // Asks running workers to stop and waits for them.
  ~WorkerComputeRunner() override = default;
  WorkerComputeRunner(const WorkerComputeRunner&) = delete;
  WorkerComputeRunner& operator=(const WorkerComputeRunner&) = delete;

  void start(AppStore& store) override;
  void stop() override;

  // Threads of runs that have not ended yet (the current one and stopped ones).
  std::size_t liveThreads() const;

  // What the UI thread knows of one run; shared with the tasks it posts.
  struct Run;

 private:
  struct Thread {
    std::jthread thread;
    std::shared_ptr<std::atomic<bool>> ended;
  };

  WorkerEntry entry_;
  const Clock* clock_;
  std::shared_ptr<Run> current_;  // the run in progress, if any
  std::stop_source currentStop_;  // its thread's
  std::vector<Thread> threads_;
};

// Gives `store` a WorkerComputeRunner, owned by the store alone.
void installWorkerComputeRunner(AppStore& store, WorkerEntry entry = runEngineJob,
                                const Clock& clock = currentClock());

}  // namespace boxvane::store
