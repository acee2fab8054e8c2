#pragma once
// The tree search over block placements: a beam search in which every
// candidate is rated by completing its load greedily, with the beam width
// doubled while time remains. The best complete load seen is kept.

#include <atomic>
#include <cstdint>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "engine/deep/deep_state.h"
#include "engine/work_pool.h"
#include "model/clock.h"

namespace boxvane::engine::deep {

// When the search ends. With an effort the search does a fixed amount of
// work, the same every time: beam widths 1, 2, 4, ... up to 2^(effort - 1);
// the clock is not read. Without one it runs until `limitMs` on `watch`, or
// until `stop` is set, widening the beam each time a width is done.
struct SearchLimits {
  const Stopwatch* watch = nullptr;
  std::int64_t limitMs = 0;
  int effort = 0;
  const std::atomic<bool>* stop = nullptr;
  // Told of each better complete load, with its box volume; on the thread
  // that runs the search.
  std::function<void(double)> onBetter{};
  // Called after every completion, from the pool's threads but never on two
  // at once; it may throw to end the search (the exception reaches the
  // caller of beamSearch).
  std::function<void()> onStep{};

  bool timeUp() const;
};

// The load grown greedily from `state`: in each space the best evaluated
// block that passes the test, a space that takes none dropped. When the
// limits' time is up it ends early with the load so far (a valid load, only
// less full), so that no completion holds the answer past its time.
DeepState completeGreedily(DeepState state, const SearchLimits& limits = {});

// The widest beam the limits allow.
std::size_t widestBeam(const SearchLimits& limits);

// The beam search with widths 1, 2, 4, ... up to `widest` (and the limits'
// widest) from each of `roots` (the same load in different styles), the
// roots taking turns at each width; `best` is the best complete load so far,
// kept up to date (set when empty).
void searchInStyles(const std::vector<DeepState>& roots, const SearchLimits& limits,
                    WorkPool& pool, std::optional<DeepState>& best,
                    std::size_t widest = SIZE_MAX);

// The best complete load found. Completions of one beam step run side by
// side on the pool; they are merged in their fixed order, so the result
// does not depend on the number of threads.
DeepState beamSearch(const SearchContext& context, const SearchLimits& limits, WorkPool& pool);
// The same from a partial load.
DeepState beamSearch(const DeepState& start, const SearchLimits& limits, WorkPool& pool);

}  // namespace boxvane::engine::deep
