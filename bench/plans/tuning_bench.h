#pragma once
// Both sides of the engine's tuning in one run, per job: the scan against
// the index (one thread, process CPU time) and one thread against two and
// against the automatic count (the index, wall time), with a summary table
// of the ratios printed after the benchmarks.

#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "engine/engine_tuning.h"
#include "model/packing_plan.h"

namespace boxvane::bench {

// Plans one job (or a set of them) under the tuning.
using TunedJob = std::function<std::vector<PackingPlan>(const engine::EngineTuning&)>;

class TuningComparison {
 public:
  // Each side runs `repeats` times, the sides taking turns, and keeps its
  // fastest run, so that other work on the machine blurs the ratios less.
  // The summary also gives the median of the ratios round by round: the
  // sides of one round run next to each other in time, so a machine whose
  // speed drifts between rounds moves both alike.
  explicit TuningComparison(int repeats) : repeats_(repeats) {}

  void add(const std::string& job, TunedJob run);
  // Registers one benchmark per job added, running its four sides.
  void registerBenchmarks();
  void printSummary(std::ostream& out) const;

 private:
  struct Side {
    bool done = false;
    double cpuMs = 0;   // fastest
    double wallMs = 0;  // fastest
    std::vector<double> cpuRuns, wallRuns;  // every run, round by round
    std::string fingerprint;
  };
  struct Figures {
    Side scan1;
    Side index1;
    Side index2;
    Side indexAuto;
  };

  int repeats_;
  std::vector<std::pair<std::string, TunedJob>> jobs_;
  std::map<std::string, Figures> figures_;
};

}  // namespace boxvane::bench
