#pragma once
// Turns the trial observers of the searches into progress reports: which
// container type is searched, how many trials it has had, and its best
// result so far.

#include <cstdint>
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
  void begin(const ContainerSpec& container);
  void report(std::int64_t score, int containers, std::int64_t unplaced);

  const SearchHooks& hooks_;
  std::string container_;
  int trial_ = 0;
  std::optional<std::int64_t> bestScore_;
  TrialReport best_;
};

}  // namespace boxvane::engine
