#pragma once
// The trials of a search in their fixed order, each with the gate that the
// budget rule applies to it.

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/load_search.h"
#include "engine/trial_schedule.h"

namespace boxvane::engine {

struct TrialList {
  std::vector<FillTrial> trials;
  std::vector<TrialGate> gates;

  void add(FillTrial trial, TrialGate gate) {
    trials.push_back(std::move(trial));
    gates.push_back(gate);
  }
  // A loop under the budget rule; `first` is the gate of its first trial.
  void addLoop(std::vector<FillTrial> loop, TrialGate first = TrialGate::opensLoop) {
    for (std::size_t i = 0; i < loop.size(); ++i) {
      add(std::move(loop[i]), i == 0 ? first : TrialGate::afterCheck);
    }
  }
};

}  // namespace boxvane::engine
