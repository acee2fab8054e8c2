#pragma once
// What the background worker runs for one computation: the engine's entry,
// given up at the next search trial once a stop has been asked for, so that
// closing the program does not wait out the whole time budget.

#include <functional>
#include <stdexcept>
#include <stop_token>
#include <string>

namespace boxvane::store {

// Job text in, answer text out; a failure is thrown with its own description.
using WorkerEntry = std::function<std::string(const std::string& jobText, std::stop_token stop)>;

class ComputationStopped : public std::runtime_error {
 public:
  ComputationStopped() : std::runtime_error("计算已中止") {}
};

// engine::runWorkerJob on every core; throws ComputationStopped at the first
// search trial that ends after `stop` was requested (the check runs on the
// engine's pool threads; the stop token is safe to read there).
std::string runEngineJob(const std::string& jobText, std::stop_token stop);

}  // namespace boxvane::store
