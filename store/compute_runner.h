#pragma once
// The seam behind AppStore::compute(): the runner builds the job from the
// store's state, runs it off the UI thread and reports back on the UI thread
// (through AppStore::handle) with beginComputation, reportProgress,
// takeOverPlan, recordEvent, failComputation and endComputation.

namespace boxvane::store {

class AppStore;

class ComputeRunner {
 public:
  virtual ~ComputeRunner() = default;
  // Called on the UI thread by compute().
  virtual void start(AppStore& store) = 0;
  // Called on the UI thread by stopComputation(), which then ends the
  // computation in the store at once: the running job is to end at its
  // next check, and what it answers is dropped (but for the best plan that
  // a search which keeps one was stopped with).
  virtual void stop() {}
};

}  // namespace boxvane::store
