#pragma once
// The store's compute operation on a background worker: the job goes out as
// one JSON text, the answer comes back as one, and the plan is taken over on
// the UI thread.

#include <memory>
#include <thread>

#include "store/app_store.h"
#include "store/compute_runner.h"
#include "store/executor.h"

namespace boxvane::screens {

class WorkerComputeRunner final : public store::ComputeRunner {
 public:
  // `ui` runs tasks on the thread that owns the store.
  explicit WorkerComputeRunner(store::Executor& ui);
  // Waits for a running worker; its answer is then dropped.
  ~WorkerComputeRunner() override;

  void start(store::AppStore& store) override;

 private:
  store::Executor& ui_;
  // Expires with the runner, so a late answer never reaches a store that is gone.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::jthread worker_;
};

}  // namespace boxvane::screens
