#include "store/worker_entry.h"

#include "engine/search_progress.h"
#include "engine/worker.h"

namespace boxvane::store {

std::string runEngineJob(const std::string& jobText, std::stop_token stop) {
  engine::SearchHooks hooks;
  // The searches call this after every trial, on whichever of their threads
  // ran it; unwinding from here leaves the engine's own values to their
  // destructors, and the engine carries the exception back to this thread.
  hooks.onTrial = [&stop](const engine::TrialReport&) {
    if (stop.stop_requested()) throw ComputationStopped();
  };
  return engine::runWorkerJob(jobText, hooks, {.threads = 0});
}

}  // namespace boxvane::store
