// Whole-plan benchmarks: the golden jobs, a large multiCargo job and the
// Bischoff–Ratcliff instances BR1..BR10, each set reporting its mean
// utilisation and the time per instance; then the tuning comparison (scan
// against index, one thread against two and all) on the large job, the
// golden jobs and the first BR7 instances, with a summary table at the end.
//
//   boxvane_plans_bench [--br-dir=PATH] [--br-first-only] [--br-first=N]
//                       [--tuning-br=N] [--tuning-repeats=N] [benchmark flags]
//
// The BR files are read at run time from --br-dir, else $BOXVANE_BR_DIR,
// else ../shared/bench/br beside the repository. --br-first-only runs one
// instance per set (for a quick smoke run), --br-first=N the first N. --tuning-br sets how many BR7
// instances the tuning comparison plans (10 unless told), --tuning-repeats how
// often it runs each side, keeping the fastest (3 unless told; 1 with
// --br-first-only).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/plans/br_instances.h"
#include "bench/plans/large_job.h"
#include "bench/plans/tuning_bench.h"
#include "bench/whole_file.h"
#include "engine/plan_job.h"
#include "engine/worker.h"

namespace {

namespace fs = std::filesystem;
using boxvane::PackingPlan;

struct Settings {
  fs::path brDir;
  bool brFirstOnly = false;
  int brFirst = 0;  // instances per BR set, 0 for all
  int tuningBr = 10;
  int tuningRepeats = 3;
};

using boxvane::bench::readFile;

// One instance of a set: computes a plan and gives its utilisation.
using Instance = std::function<double()>;

// Runs every instance once per iteration; reports the mean and the lowest
// utilisation and the wall time per instance.
void runSet(benchmark::State& state, const std::vector<Instance>& instances) {
  double utilisation = 0;
  double lowest = 0;
  double seconds = 0;
  for (auto _ : state) {
    utilisation = 0;
    lowest = 100;
    const auto start = std::chrono::steady_clock::now();
    for (const auto& instance : instances) {
      const double u = instance();
      utilisation += u;
      lowest = std::min(lowest, u);
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  const auto n = static_cast<double>(instances.size());
  state.counters["instances"] = n;
  state.counters["util_pct"] = n > 0 ? utilisation / n : 0;
  state.counters["min_util_pct"] = n > 0 ? lowest : 0;
  state.counters["ms_per_instance"] =
      n > 0 ? seconds * 1000 / (n * static_cast<double>(state.iterations())) : 0;
}

void registerSet(const std::string& name, std::vector<Instance> instances) {
  benchmark::RegisterBenchmark(
      name.c_str(),
      [instances = std::move(instances)](benchmark::State& state) { runSet(state, instances); })
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1)
      ->UseRealTime();
}

void registerGolden() {
  const fs::path dir = fs::path(BOXVANE_SOURCE_DIR) / "tests" / "golden" / "jobs";
  std::vector<Instance> instances;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".json") continue;
    instances.push_back([job = readFile(entry.path())] {
      return boxvane::engine::readAnswer(boxvane::engine::runWorkerJob(job)).plan.utilization();
    });
  }
  registerSet("golden_jobs", std::move(instances));
}

void registerLarge() {
  const boxvane::bench::BenchJob job = boxvane::bench::largeMultiCargoJob();
  registerSet("multiCargo_6000_boxes", {[job] {
                return boxvane::engine::Plan(job.candidates, job.items, job.options).utilization();
              }});
}

PackingPlan brPlan(const boxvane::bench::BrInstance& instance, bool supportCheck,
                   const boxvane::engine::EngineTuning& tuning = {}) {
  boxvane::PackOptions::Changes changes;
  changes.mode = boxvane::PackingMode::maxLoad;
  changes.enableSupportCheck = supportCheck;
  const auto options = boxvane::PackOptions::initial().copyWith(changes);
  const std::vector<boxvane::ContainerSpec> candidates = {instance.container};
  return boxvane::engine::Plan(candidates, instance.items, options, {}, tuning);
}

double brUtilisation(const boxvane::bench::BrInstance& instance, bool supportCheck) {
  const PackingPlan plan = brPlan(instance, supportCheck);
  return plan.containers().empty() ? 0 : plan.containers().front().utilization();
}

void addTuningJobs(boxvane::bench::TuningComparison& comparison, const Settings& settings) {
  using boxvane::engine::EngineTuning;
  using Plans = std::vector<PackingPlan>;
  const boxvane::bench::BenchJob large = boxvane::bench::largeMultiCargoJob();
  comparison.add("multiCargo_6000_boxes", [large](const EngineTuning& tuning) {
    return Plans{boxvane::engine::Plan(large.candidates, large.items, large.options, {}, tuning)};
  });

  std::vector<boxvane::engine::Job> golden;
  const fs::path dir = fs::path(BOXVANE_SOURCE_DIR) / "tests" / "golden" / "jobs";
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() == ".json") {
      golden.push_back(boxvane::engine::decodeJob(readFile(entry.path())));
    }
  }
  comparison.add("golden_jobs", [golden](const EngineTuning& tuning) {
    Plans plans;
    for (const auto& job : golden) {
      plans.push_back(boxvane::engine::Plan(job.candidates, job.items, job.options, {}, tuning));
    }
    return plans;
  });

  std::vector<boxvane::bench::BrInstance> br7;
  try {
    br7 = boxvane::bench::parseBrInstances(readFile(settings.brDir / "br7.txt"), "BR7");
  } catch (const std::exception& e) {
    std::cerr << "skipping BR7 in the tuning comparison: " << e.what() << "\n";
    return;
  }
  const std::size_t keep = settings.brFirstOnly ? 1 : static_cast<std::size_t>(settings.tuningBr);
  if (br7.size() > keep) br7.erase(br7.begin() + static_cast<std::ptrdiff_t>(keep), br7.end());
  comparison.add("BR7_first_" + std::to_string(br7.size()), [br7](const EngineTuning& tuning) {
    Plans plans;
    for (const auto& instance : br7) plans.push_back(brPlan(instance, true, tuning));
    return plans;
  });
}

void registerBr(const Settings& settings) {
  for (int set = 1; set <= 10; ++set) {
    const std::string name = "BR" + std::to_string(set);
    const fs::path file = settings.brDir / ("br" + std::to_string(set) + ".txt");
    std::vector<boxvane::bench::BrInstance> all;
    try {
      all = boxvane::bench::parseBrInstances(readFile(file), name);
    } catch (const std::exception& e) {
      std::cerr << "skipping " << name << ": " << e.what() << "\n";
      continue;
    }
    if (settings.brFirstOnly && all.size() > 1) all.erase(all.begin() + 1, all.end());
    const auto first = static_cast<std::size_t>(settings.brFirst);
    if (first > 0 && all.size() > first) {
      all.erase(all.begin() + static_cast<std::ptrdiff_t>(first), all.end());
    }
    for (const bool support : {true, false}) {
      std::vector<Instance> instances;
      for (const auto& instance : all) {
        instances.push_back([instance, support] { return brUtilisation(instance, support); });
      }
      registerSet(name + (support ? "/support_on" : "/support_off"), std::move(instances));
    }
  }
}

// Takes our own flags out of argv, leaving the benchmark library's.
Settings takeSettings(int& argc, char** argv) {
  Settings settings;
  if (const char* env = std::getenv("BOXVANE_BR_DIR"); env != nullptr && *env != '\0') {
    settings.brDir = env;
  } else {
    settings.brDir = fs::path(BOXVANE_SOURCE_DIR) / ".." / "shared" / "bench" / "br";
  }
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--br-dir=", 0) == 0) {
      settings.brDir = arg.substr(9);
    } else if (arg == "--br-first-only") {
      settings.brFirstOnly = true;
    } else if (arg.rfind("--br-first=", 0) == 0) {
      settings.brFirst = std::max(1, std::stoi(arg.substr(11)));
    } else if (arg.rfind("--tuning-br=", 0) == 0) {
      settings.tuningBr = std::max(1, std::stoi(arg.substr(12)));
    } else if (arg.rfind("--tuning-repeats=", 0) == 0) {
      settings.tuningRepeats = std::max(1, std::stoi(arg.substr(17)));
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return settings;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Settings settings = takeSettings(argc, argv);
    registerGolden();
    registerLarge();
    registerBr(settings);
    boxvane::bench::TuningComparison comparison(settings.brFirstOnly ? 1 : settings.tuningRepeats);
    addTuningJobs(comparison, settings);
    comparison.registerBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    comparison.printSummary(std::cout);
    benchmark::Shutdown();
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "error: " << e.what() << "\n";
    return 1;
  }
}
