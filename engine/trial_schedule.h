#pragma once
// Runs the trials of one search under its time budget, several at once when
// the pool has threads, and says which trials count.
//
// One by one, a search checks the elapsed time after each trial and stops
// the current loop once it exceeds the budget. With threads, trial k may
// start before trial k - 1 has ended, so the rule becomes:
// - a trial that opens a loop always runs;
// - any other trial starts only while the elapsed time is within the budget
//   and no earlier link of its loop is known to have ended past it;
// - a trial counts when it opens its loop, or when the trial before it
//   counts and ended within the budget.
// Within the budget every trial runs and counts, in either way, so the kept
// result is the one-by-one result. Past the budget no new trial starts; the
// trials that count still form a prefix of each loop, as one by one, but how
// long the prefix is depends on timing in both ways, and in parallel a trial
// may have run (its observer was told) and not count.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/search_meter.h"
#include "engine/work_pool.h"
#include "model/clock.h"

namespace boxvane::engine {

enum class TrialGate {
  // The first trial of a loop: it runs even when the budget is spent.
  opensLoop,
  // Runs only when the check after the trial before it passed.
  afterCheck,
};

struct TrialBudget {
  const Stopwatch& watch;  // started with the search
  std::int64_t budgetMs = 0;
};

struct TrialActions {
  // Runs trial i, on any of the pool's threads. A throw ends the search: no
  // trial starts after it, and the exception of the earliest failed trial
  // reaches the caller of runTrials.
  std::function<void(std::size_t)> run;
  // Trial i counts. Called in trial order, one call at a time.
  std::function<void(std::size_t)> keep;
  // Trial i ran but does not count, so its result can go. One call at a
  // time, together with `keep`.
  std::function<void(std::size_t)> drop;
};

// gates.front() opens a loop (a first trial that follows a check never counts).
// `meter`, when given, is told of every trial that ran or was left out, and
// a stop it carries ends the search (SearchStopped) before the next trial.
void runTrials(WorkPool& pool, std::span<const TrialGate> gates, const TrialBudget& budget,
               const TrialActions& actions, SearchMeter* meter = nullptr);

// A trial's result and its score; lower is better.
template <class Result>
struct ScoredResult {
  Result result;
  std::int64_t score = 0;
  // Decides between equal scores, lower first; 0 unless the job asks for
  // balanced loads.
  double tieBreak = 0;
};

// The counted trial with the lowest score, the earliest on equal scores:
// run(i) gives trial i's ScoredResult. Results wait only until their fate is
// known, so about as many are held as trials run at once.
template <class Result, class Run>
Result bestTrial(WorkPool& pool, std::span<const TrialGate> gates, const TrialBudget& budget,
                 Run run, SearchMeter* meter = nullptr) {
  std::vector<std::optional<ScoredResult<Result>>> slots(gates.size());
  std::optional<ScoredResult<Result>> best;
  const TrialActions actions{
      .run = [&](std::size_t i) { slots[i].emplace(run(i)); },
      .keep =
          [&](std::size_t i) {
            if (!best || slots[i]->score < best->score ||
                (slots[i]->score == best->score && slots[i]->tieBreak < best->tieBreak)) {
              best = std::move(slots[i]);
            }
            slots[i].reset();
          },
      .drop = [&](std::size_t i) { slots[i].reset(); },
  };
  runTrials(pool, gates, budget, actions, meter);
  return std::move(best->result);
}

}  // namespace boxvane::engine
