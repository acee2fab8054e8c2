#pragma once
// The seam behind AppStore::compute(): the runner builds the job from the
// store's state, runs it off the UI thread and reports back on the UI thread
// (through AppStore::handle) with beginComputation, takeOverPlan,
// recordEvent, failComputation and endComputation.

namespace boxvane::store {

class AppStore;

class ComputeRunner {
 public:
  virtual ~ComputeRunner() = default;
  // Called on the UI thread by compute().
  virtual void start(AppStore& store) = 0;
};

}  // namespace boxvane::store
