// How far "重心均衡" moves the centres of gravity toward the middle: every
// golden job and the first instances of some Bischoff–Ratcliff sets, planned
// with the option off and on, one line per set with the mean and largest
// offset of the centre from the middle (along the length and across, in %
// of the inner size), the loads warned "重心偏移", and the time of both sides.
//
//   boxvane_balance_bench [--br-dir=PATH] [--br-first=N]
//
// The BR boxes carry no weight; here each type weighs its volume times a
// density from 100 to 500 kg/m³ that follows its place in the list, so that
// the loads are unevenly heavy. The BR files are read from --br-dir, else
// $BOXVANE_BR_DIR, else ../shared/bench/br beside the repository.

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/plans/br_instances.h"
#include "bench/whole_file.h"
#include "engine/plan_job.h"
#include "engine/worker.h"
#include "model/weight_distribution.h"

namespace {

namespace fs = std::filesystem;
using namespace boxvane;

using boxvane::bench::readFile;

struct Side {
  int loads = 0;
  double sumX = 0, sumY = 0, maxX = 0, maxY = 0;
  int warned = 0;
  int placed = 0;
  double seconds = 0;

  void add(const PackingPlan& plan) {
    placed += plan.placedCount();
    for (const ContainerLoad& load : plan.containers()) {
      const WeightDistribution w = weightDistribution(load);
      if (!w.centre) continue;
      const double x = std::fabs(w.centre->xPercent - 50);
      const double y = std::fabs(w.centre->yPercent - 50);
      ++loads;
      sumX += x;
      sumY += y;
      maxX = std::max(maxX, x);
      maxY = std::max(maxY, y);
      warned += w.offBalance() ? 1 : 0;
    }
  }
};

struct Job {
  std::vector<ContainerSpec> candidates;
  std::vector<PlanItem> items;
  PackOptions options;
};

void runSet(const std::string& name, const std::vector<Job>& jobs) {
  Side sides[2];
  for (int on = 0; on < 2; ++on) {
    for (const Job& job : jobs) {
      const PackOptions options =
          job.options.copyWith({.balanceCentreOfGravity = on == 1});
      const auto start = std::chrono::steady_clock::now();
      const PackingPlan plan = engine::Plan(job.candidates, job.items, options);
      sides[on].seconds +=
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      sides[on].add(plan);
    }
  }
  for (int on = 0; on < 2; ++on) {
    const Side& s = sides[on];
    const double n = s.loads > 0 ? s.loads : 1;
    std::printf("| %-22s | %-3s | %5d | %7d | %6.2f | %6.2f | %6.2f | %6.2f | %5d | %8.0f |\n",
                name.c_str(), on == 1 ? "on" : "off", s.loads, s.placed, s.sumX / n, s.maxX,
                s.sumY / n, s.maxY, s.warned, s.seconds * 1000);
  }
}

// Volume times a density of 100..500 kg/m³ by the type's place in the list.
std::vector<PlanItem> weighed(const std::vector<PlanItem>& items) {
  std::vector<PlanItem> result;
  for (std::size_t i = 0; i < items.size(); ++i) {
    BoxType::Fields f = items[i].box().fields();
    const double density = 100 + 400 * static_cast<double>((i * 7) % 5) / 4;
    f.grossWeightKg = std::round(f.realLengthMm * f.realWidthMm * f.realHeightMm / 1e9 * density);
    result.emplace_back(BoxType(std::move(f)), items[i].quantity(), items[i].priority());
  }
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path brDir;
  int brFirst = 10;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--br-dir=", 0) == 0) brDir = arg.substr(9);
    if (arg.rfind("--br-first=", 0) == 0) brFirst = std::stoi(arg.substr(11));
  }
  if (brDir.empty()) {
    const char* env = std::getenv("BOXVANE_BR_DIR");
    brDir = env != nullptr ? fs::path(env) : fs::path(BOXVANE_SOURCE_DIR) / ".." / "shared" / "bench" / "br";
  }
  std::printf("| set | balance | loads | placed | mean x off %% | max x off %% | mean y off %% | max y off %% | 重心偏移 | ms |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|\n");

  std::vector<Job> golden;
  const fs::path dir = fs::path(BOXVANE_SOURCE_DIR) / "tests" / "golden" / "jobs";
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    engine::Job job = engine::decodeJob(readFile(file));
    golden.push_back({job.candidates, job.items, job.options});
  }
  runSet("golden jobs", golden);

  for (const char* set : {"br1", "br4", "br7", "br10"}) {
    std::vector<bench::BrInstance> all;
    try {
      all = bench::parseBrInstances(readFile(brDir / (std::string(set) + ".txt")), set);
    } catch (const std::exception& e) {
      std::cerr << e.what() << "\n";
      return 1;
    }
    std::vector<Job> jobs;
    PackOptions::Fields f;
    f.mode = PackingMode::maxLoad;
    f.placementPolicy = PlacementPolicy::backFirst;
    for (int i = 0; i < brFirst && i < static_cast<int>(all.size()); ++i) {
      jobs.push_back({{all[static_cast<std::size_t>(i)].container},
                      weighed(all[static_cast<std::size_t>(i)].items), PackOptions(f)});
    }
    std::string name = set;
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    runSet(name + " (first " + std::to_string(jobs.size()) + ")", jobs);
  }
  return 0;
}
