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

namespace boxvane::bench {

// Plans one job (or a set of them) under the tuning and gives a fingerprint
// of the answers, equal across tunings when the plans are.
using TunedJob = std::function<std::string(const engine::EngineTuning&)>;

class TuningComparison {
 public:
  void add(const std::string& job, TunedJob run);
  // Registers the four runs of every job added.
  void registerBenchmarks();
  void printSummary(std::ostream& out) const;

 private:
  struct Side {
    bool done = false;
    double cpuMs = 0;
    double wallMs = 0;
    std::string fingerprint;
  };
  struct Figures {
    Side scan1;
    Side index1;
    Side index2;
    Side indexAuto;
  };

  std::vector<std::pair<std::string, TunedJob>> jobs_;
  std::map<std::string, Figures> figures_;
};

}  // namespace boxvane::bench
