#pragma once
// Turns the trial observers of the searches into progress reports: which
// container type is searched, how many trials it has had, and its best
// result so far. Searches of several container types may report at once;
// the hook is called for one report at a time.

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "engine/load_search.h"
#include "engine/multi_container.h"
#include "engine/search_progress.h"
#include "model/container_spec.h"

namespace boxvane::engine {

class TrialReporter {
 public:
  explicit TrialReporter(const SearchHooks& hooks) : hooks_(hooks) {}

  // An observer for the fleet search of this container type; nothing
  // when no hook is attached. Valid while the reporter lives.
  FleetObserver fleetObserver(const ContainerSpec& container);
  // The same for the one-container search.
  TrialObserver loadObserver(const ContainerSpec& container);

 private:
  // One container type's count and best result.
  struct Progress {
    std::string container;
    int trials = 0;
    std::optional<std::int64_t> bestScore;
    TrialReport best;
  };

  Progress& begin(const ContainerSpec& container);
  void report(Progress& progress, std::int64_t score, int containers, std::int64_t unplaced);

  const SearchHooks& hooks_;
  std::mutex mutex_;
  std::deque<Progress> progress_;  // a deque keeps each entry in place
};

}  // namespace boxvane::engine
