#pragma once
// An optional observer of a search: told after every trial. The command line
// draws its progress line from it and tests count trials with it; the plan
// does not depend on whether one is attached.

#include <cstdint>
#include <functional>
#include <string_view>

namespace boxvane::engine {

struct TrialReport {
  std::string_view container;  // name of the container type being searched
  int trial = 0;               // trials finished for this container type, from 1
  // The best trial so far for this container type.
  int bestContainers = 0;
  std::int64_t bestUnplaced = 0;
};

struct SearchHooks {
  std::function<void(const TrialReport&)> onTrial{};
};

}  // namespace boxvane::engine
