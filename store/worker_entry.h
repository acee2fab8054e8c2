#pragma once
// What the background worker runs for one computation: the engine's entry,
// ended at its next check once a stop has been asked for (the user's "停止",
// or the program closing), and telling its progress as it goes.

#include <functional>
#include <stop_token>
#include <string>

#include "engine/search_progress.h"

namespace boxvane::store {

// Job text in, answer text out; a failure is thrown with its own
// description, a stop as engine::SearchStopped. `progress` is told, on the
// worker's threads, how far the computation has got.
using WorkerEntry = std::function<std::string(const std::string& jobText, std::stop_token stop,
                                              engine::ProgressSink& progress)>;

using ComputationStopped = engine::SearchStopped;

// engine::runWorkerJob on every core, stopped through the engine's cancel
// token when `stop` is requested: the search checks it before every trial
// and every box it places.
std::string runEngineJob(const std::string& jobText, std::stop_token stop,
                         engine::ProgressSink& progress);

// A sink that drops every report, for runs nobody watches.
engine::ProgressSink& ignoredProgress();

}  // namespace boxvane::store
