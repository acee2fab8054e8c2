#pragma once
// The rework of a search's best load: the part of it near the back wall is
// kept, and the rest searched again in another style. Most of a load's
// waste lies near the door, where the boxes left fit worst; a search of that
// part alone, from the same back, often finds a fuller end.

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/deep/beam_search.h"
#include "engine/deep/deep_state.h"
#include "engine/work_pool.h"

namespace boxvane::engine::deep {

// The blocks of `load` past those of `start` (which it was grown from)
// that end within `cut` millimetres of the back wall, placed again on
// `start` in their order; a block that no longer passes its test (it stood
// on a block left out) is left out too.
DeepState keptPart(const DeepState& start, const DeepState& load, double cut);

// The rounds of a rework, one at a time, so that other searches may take
// turns with them.
class Rework {
 public:
  Rework(const DeepState& start, const SearchLimits& limits, WorkPool& pool);
  // One round on `best` (see reworkBest); false when no round is left (or
  // the time is up).
  bool round(std::optional<DeepState>& best);
  // Rounds again as after a fuller load.
  void restart() { sinceBetter_ = 0; }

 private:
  const DeepState& start_;
  const SearchLimits& limits_;
  WorkPool& pool_;
  std::vector<SearchStyle> styles_;
  bool timed_ = false;
  std::size_t rounds_ = 0;
  std::size_t round_ = 0;
  std::size_t sinceBetter_ = 0;
};

// Reworks `best` (grown from `start`) in rounds, each keeping a share of its
// length (EvaluationWeights::reworkCuts) and searching the rest in one of
// the styles, the styles and the shares taking turns; a fuller load
// replaces `best`, so later rounds rework that one. With an effort it does
// EvaluationWeights::reworkRounds rounds; otherwise it runs until the time
// is up.
void reworkBest(const DeepState& start, const SearchLimits& limits, WorkPool& pool,
                std::optional<DeepState>& best);

}  // namespace boxvane::engine::deep
