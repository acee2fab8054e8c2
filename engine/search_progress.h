#pragma once
// An optional observer of a search: told after every trial. The command line
// draws its progress line from it and tests count trials with it; the plan
// does not depend on whether one is attached.
//
// Threads: the hook is called on the thread that ran the trial, which with
// more than one engine thread is one of the computation's pool threads,
// never on two threads at once. Reports of different container types may
// then interleave, and in each type's count a trial that ran past the time
// budget may be reported though the plan does not use it. A hook may throw
// to stop the computation: the search it reported for starts no further
// trial, searches running beside it end at their own next report (where a
// stop hook throws again) or when done, and the exception reaches the
// caller of Plan.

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
