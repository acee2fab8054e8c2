// Level 3 and level 4 side by side on the Bischoff–Ratcliff sets: one
// container, every box offered, maxLoad mode. Prints per set and level the
// mean utilisation, the mean and longest time and the mean number of boxes
// left.
//
//   boxvane_deep_bench [--sets 1-7] [--instances 10] [--seconds 5,30]
//                      [--threads 2] [--support 1.0] [--effort N]
//                      [--data DIR] [--dump 1]
//
// Tuning runs: --direct 1 runs the deep search alone with the weights
// --waste X --space N --batch N --branch N --per-shape N --keep N
// --triples N --reopen 0|1 (--waste, --space and --snug set the first style);
// --styles N keeps the first N styles, --interleave N takes turns with N;
// --style-list 0.6:1,0.3:0:0.2,... sets the styles (waste weight:space
// rule[:snug weight]); --widest N caps the beam of the styles taking turns;
// the rework of the best load: --rework N rounds under an effort,
// --rework-width N, --rework-styles N, --rework-cuts 0.8,0.6,...;
// --later-styles 0 leaves out the later styles.
//
// --dump 1 also prints one line per instance: its utilisation, the boxes
// placed and a hash of every placement (position, size, orientation, box
// id, in plan order), so two builds can be shown to give the same loads.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/placement_hash.h"
#include "bench/plans/br_instances.h"
#include "engine/deep/deep_container.h"
#include "engine/plan_job.h"
#include "engine/work_pool.h"

namespace {

using boxvane::PackOptions;
using boxvane::PackingPlan;

struct Args {
  int firstSet = 1, lastSet = 7;
  int instances = 10;
  std::vector<int> seconds{5};
  int threads = 2;
  double support = 1.0;
  int effort = 0;
  bool level3 = true;
  // Above 0: the deep search alone, with these weights (tuning runs).
  bool direct = false;
  bool dump = false;
  boxvane::engine::deep::EvaluationWeights weights{};
  std::string data = BOXVANE_SOURCE_DIR "/../shared/bench/br";
};

std::vector<int> parseList(const std::string& text) {
  std::vector<int> out;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) out.push_back(std::stoi(part));
  return out;
}

Args parse(int argc, char** argv) {
  Args a;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string k = argv[i], v = argv[i + 1];
    if (k == "--sets") {
      const auto dash = v.find('-');
      a.firstSet = std::stoi(v.substr(0, dash));
      a.lastSet = dash == std::string::npos ? a.firstSet : std::stoi(v.substr(dash + 1));
    } else if (k == "--instances") {
      a.instances = std::stoi(v);
    } else if (k == "--seconds") {
      a.seconds = parseList(v);
    } else if (k == "--threads") {
      a.threads = std::stoi(v);
    } else if (k == "--support") {
      a.support = std::stod(v);
    } else if (k == "--effort") {
      a.effort = std::stoi(v);
    } else if (k == "--level3") {
      a.level3 = v != "0";
    } else if (k == "--direct") {
      a.direct = v != "0";
    } else if (k == "--waste") {
      if (a.weights.styles.empty()) a.weights.styles.emplace_back();
      a.weights.styles.front().waste = std::stod(v);
    } else if (k == "--snug") {
      if (a.weights.styles.empty()) a.weights.styles.emplace_back();
      a.weights.styles.front().snug = std::stod(v);
    } else if (k == "--batch") {
      a.weights.batch = static_cast<std::size_t>(std::stoi(v));
    } else if (k == "--branch") {
      a.weights.branchCap = static_cast<std::size_t>(std::stoi(v));
    } else if (k == "--per-shape") {
      a.weights.perShape = static_cast<std::size_t>(std::stoi(v));
    } else if (k == "--keep") {
      a.weights.keepDivisor = static_cast<std::size_t>(std::stoi(v));
    } else if (k == "--space") {
      if (a.weights.styles.empty()) a.weights.styles.emplace_back();
      a.weights.styles.front().spaceRule = std::stoi(v);
    } else if (k == "--style-list") {
      // waste:rule,waste:rule,... in order (the first `--interleave` take turns).
      a.weights.styles.clear();
      std::stringstream in(v);
      std::string part;
      while (std::getline(in, part, ',')) {
        std::stringstream fields(part);
        std::string waste, rule = "1", snug = "0";
        std::getline(fields, waste, ':');
        std::getline(fields, rule, ':');
        std::getline(fields, snug, ':');
        a.weights.styles.push_back({std::stod(waste), std::stoi(rule), std::stod(snug)});
      }
    } else if (k == "--styles") {
      a.weights.styles.resize(static_cast<std::size_t>(std::stoi(v)));
    } else if (k == "--interleave") {
      a.weights.interleaved = static_cast<std::size_t>(std::stoi(v));
    } else if (k == "--triples") {
      a.weights.tripleBases = static_cast<std::size_t>(std::stoi(v));
    } else if (k == "--reopen") {
      a.weights.reopen = v != "0";
    } else if (k == "--rework") {
      a.weights.reworkRounds = static_cast<std::size_t>(std::stoi(v));
    } else if (k == "--rework-width") {
      a.weights.reworkWidth = static_cast<std::size_t>(std::stoi(v));
    } else if (k == "--rework-styles") {
      a.weights.reworkStyles = static_cast<std::size_t>(std::stoi(v));
    } else if (k == "--rework-cuts") {
      a.weights.reworkCuts.clear();
      std::stringstream in(v);
      std::string part;
      while (std::getline(in, part, ',')) a.weights.reworkCuts.push_back(std::stod(part));
    } else if (k == "--widest") {
      a.weights.widest = static_cast<std::size_t>(std::stoi(v));
    } else if (k == "--later-styles") {
      a.weights.laterStyles = v != "0";
    } else if (k == "--dump") {
      a.dump = v != "0";
    } else if (k == "--data") {
      a.data = v;
    }
  }
  return a;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Row {
  double utilisation = 0, seconds = 0, left = 0;
  double maxSeconds = 0;  // of a sum: the longest instance
  std::size_t boxes = 0;
  std::uint64_t hash = 1469598103934665603ull;  // the start its earlier dumps used
};

// Chained over the containers, in plan order.
void hashPlacements(const std::vector<boxvane::PlacedBox>& placed, Row& r) {
  r.hash = boxvane::bench::placementHash(placed, r.hash);
  r.boxes = placed.size();
}

Row run(const boxvane::bench::BrInstance& instance, const Args& args, int level, int budgetMs) {
  PackOptions::Fields f;
  f.mode = boxvane::PackingMode::maxLoad;
  f.minSupportRatio = args.support;
  f.enableSupportCheck = args.support > 0;
  f.computeLevel = level;
  f.timeBudgetMs = budgetMs;
  const auto start = std::chrono::steady_clock::now();
  if (args.direct && level == 4) {
    boxvane::engine::WorkPool pool(args.threads);
    const boxvane::Stopwatch watch;
    const auto load = boxvane::engine::deep::searchDeepLoad(
        instance.container, instance.items, PackOptions(f),
        {.watch = &watch, .deadlineMs = budgetMs, .effort = args.effort}, pool, args.weights);
    Row r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (load) {
      r.utilisation = boxvane::engine::deep::loadVolume(*load) /
                      instance.container.innerVolumeMm3() * 100;
      int boxes = 0;
      for (const auto& item : instance.items) boxes += item.quantity();
      r.left = boxes - static_cast<double>(load->placed().size());
      hashPlacements(load->placed(), r);
    }
    return r;
  }
  const PackingPlan plan =
      boxvane::engine::Plan(std::span(&instance.container, 1), instance.items, PackOptions(f), {},
                            {.threads = args.threads, .deepEffort = args.effort});
  const double secs =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  Row r;
  r.seconds = secs;
  if (!plan.containers().empty()) {
    double used = 0;
    for (const auto& b : plan.containers()[0].placed()) used += b.volumeMm3();
    r.utilisation = used / instance.container.innerVolumeMm3() * 100;
    r.left = plan.containers()[0].unplacedCount();
    hashPlacements(plan.containers()[0].placed(), r);
  }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const Args args = parse(argc, argv);
  std::printf("support %.1f, %d threads, %d instances per set%s\n", args.support, args.threads,
              args.instances, args.effort > 0 ? (", effort " + std::to_string(args.effort)).c_str() : "");
  std::printf("%-5s %-12s %8s %8s %8s %8s\n", "set", "level", "util %", "time s", "max s",
              "left");
  for (int set = args.firstSet; set <= args.lastSet; ++set) {
    const std::string name = "br" + std::to_string(set);
    const auto instances =
        boxvane::bench::parseBrInstances(readFile(args.data + "/" + name + ".txt"), name);
    const int n = std::min<int>(args.instances, static_cast<int>(instances.size()));
    std::vector<std::pair<std::string, std::pair<int, int>>> levels;
    if (args.level3) levels.push_back({"3", {3, 20000}});
    for (int s : args.seconds) levels.push_back({"4 @" + std::to_string(s) + "s", {4, s * 1000}});
    for (const auto& [label, lv] : levels) {
      Row sum;
      for (int i = 0; i < n; ++i) {
        const Row r = run(instances[static_cast<std::size_t>(i)], args, lv.first, lv.second);
        if (args.dump) {
          std::printf("  %s #%d level %s: %.4f %% %zu boxes %016llx\n", name.c_str(), i + 1,
                      label.c_str(), r.utilisation, r.boxes,
                      static_cast<unsigned long long>(r.hash));
        }
        sum.utilisation += r.utilisation;
        sum.seconds += r.seconds;
        sum.maxSeconds = std::max(sum.maxSeconds, r.seconds);
        sum.left += r.left;
      }
      std::printf("%-5s %-12s %8.2f %8.2f %8.2f %8.1f\n", name.c_str(), label.c_str(),
                  sum.utilisation / n, sum.seconds / n, sum.maxSeconds, sum.left / n);
      std::fflush(stdout);
    }
  }
  return 0;
}
