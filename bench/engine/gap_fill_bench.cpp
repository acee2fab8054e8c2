// The gap-filling pass against the fill it follows: one fill run of each of
// the first Bischoff–Ratcliff instances of every set (mode maxLoad, support
// check on at 0.6, backFirst, level 1), once with the fill's steps alone and
// once through fillContainer, which ends with the pass. Counters: mean
// utilisation and milliseconds per instance of each side.
//
// A third side runs all of level 1's trials (searchContainer, one thread)
// and tells the load the search keeps (util_pct, min_util_pct: its mean and
// lowest) from the fullest load any trial made (best_trial_util_pct). The
// search keeps the load with the most boxes, which is often not the fullest:
// the gap between the two is what the choice among the trials costs in
// utilisation.
//
//   engine_gap_fill_bench [--br-dir=PATH] [--br-first=N] [benchmark flags]
//
// The BR files are read from --br-dir, else $BOXVANE_BR_DIR, else
// ../shared/bench/br beside the repository; --br-first sets how many
// instances of each set run (10 unless told).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "bench/plans/br_instances.h"
#include "bench/whole_file.h"
#include "engine/block_builder.h"
#include "engine/fill_run.h"
#include "engine/fill_steps.h"
#include "engine/load_search.h"
#include "engine/unit_order.h"

namespace {

namespace fs = std::filesystem;
using namespace boxvane;

PackOptions brOptions() {
  PackOptions::Fields f;
  f.mode = PackingMode::maxLoad;
  f.enableSupportCheck = true;
  f.minSupportRatio = 0.6;
  f.placementPolicy = PlacementPolicy::backFirst;
  f.computeLevel = 1;
  return PackOptions(f);
}

// The fill's own steps, as fillContainer takes them, up to the cargo left over.
double fillAloneUtilisation(const bench::BrInstance& instance, const PackOptions& options) {
  const std::vector<PlanItem>& items = instance.items;
  engine::UnitList units = engine::expandUnits(items, options);
  std::vector<PlacedBox> block;
  const BoxType* seed = nullptr;
  if (const auto single = engine::singleTypeItem(units, items)) {
    seed = &items[*single].box();
    block = engine::buildBlock(*seed, instance.container, options, units.size());
  } else if (const auto pick = engine::pickBlockType(units, items, false)) {
    seed = &items[pick->item].box();
    block = engine::buildBlock(*seed, instance.container, options, pick->count);
  }
  if (!block.empty()) {
    units = units.withoutFirstOf(items, seed->id(), static_cast<std::int64_t>(block.size()));
  }
  engine::ContainerPackState state =
      block.empty() ? engine::ContainerPackState(instance.container, options)
                    : engine::ContainerPackState(instance.container, options, *seed, block);
  engine::placeUnits(state, units, items);
  return ContainerLoad(instance.container, state.placed(), {}).utilization();
}

double fillAndPassUtilisation(const bench::BrInstance& instance, const PackOptions& options) {
  return engine::fillContainer(instance.container, instance.items, options).utilization();
}

template <class Run>
void runSet(benchmark::State& state, const std::vector<bench::BrInstance>& instances, Run run) {
  const PackOptions options = brOptions();
  double utilisation = 0;
  double seconds = 0;
  for (auto _ : state) {
    utilisation = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const auto& instance : instances) utilisation += run(instance, options);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const auto n = static_cast<double>(instances.size());
  state.counters["util_pct"] = n > 0 ? utilisation / n : 0;
  state.counters["ms_per_instance"] =
      n > 0 ? seconds * 1000 / (n * static_cast<double>(state.iterations())) : 0;
}

void runTrials(benchmark::State& state, const std::vector<bench::BrInstance>& instances) {
  const PackOptions options = brOptions();
  double kept = 0, fullest = 0, lowest = 100;
  for (auto _ : state) {
    kept = fullest = 0;
    lowest = 100;
    for (const auto& instance : instances) {
      double best = 0;
      std::mutex bestLock;
      const engine::TrialObserver observer = [&](const engine::FillTrial&,
                                                 const ContainerLoad& load) {
        const std::lock_guard<std::mutex> hold(bestLock);
        best = std::max(best, load.utilization());
      };
      const ContainerLoad load = engine::searchContainer(instance.container, instance.items,
                                                         options, Stopwatch(), observer);
      kept += load.utilization();
      lowest = std::min(lowest, load.utilization());
      fullest += best;
    }
  }
  const auto n = static_cast<double>(instances.size());
  state.counters["util_pct"] = n > 0 ? kept / n : 0;
  state.counters["min_util_pct"] = n > 0 ? lowest : 0;
  state.counters["best_trial_util_pct"] = n > 0 ? fullest / n : 0;
}

using boxvane::bench::readFile;

}  // namespace

int main(int argc, char** argv) {
  fs::path brDir = fs::path(BOXVANE_SOURCE_DIR) / ".." / "shared" / "bench" / "br";
  if (const char* env = std::getenv("BOXVANE_BR_DIR"); env != nullptr && *env != '\0') brDir = env;
  std::size_t first = 10;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--br-dir=", 0) == 0) {
      brDir = arg.substr(9);
    } else if (arg.rfind("--br-first=", 0) == 0) {
      first = static_cast<std::size_t>(std::max(1, std::stoi(arg.substr(11))));
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  for (int set = 1; set <= 10; ++set) {
    const std::string name = "BR" + std::to_string(set);
    std::vector<bench::BrInstance> instances;
    try {
      instances = bench::parseBrInstances(readFile(brDir / ("br" + std::to_string(set) + ".txt")), name);
    } catch (const std::exception& e) {
      std::cerr << "skipping " << name << ": " << e.what() << "\n";
      continue;
    }
    if (instances.size() > first) {
      instances.erase(instances.begin() + static_cast<std::ptrdiff_t>(first), instances.end());
    }
    benchmark::RegisterBenchmark((name + "/fill_alone").c_str(), [instances](benchmark::State& s) {
      runSet(s, instances, fillAloneUtilisation);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + "/fill_and_pass").c_str(),
                                 [instances](benchmark::State& s) {
                                   runSet(s, instances, fillAndPassUtilisation);
                                 })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + "/level1_trials").c_str(),
                                 [instances](benchmark::State& s) { runTrials(s, instances); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
