/*
 * Times each job under four engine settings and checks whether they lead to the same plans. Jobs
 * are added first, then registered as benchmarks whose closures write into the stored figures
 * while the library runs them, and the summary reads those figures afterwards. The comparison
 * object must therefore outlive the benchmark run, and a job added after registration is not
 * measured.
 */
#include "bench/plans/tuning_bench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "cli/answer_times.h"
#include "engine/worker.h"

namespace boxvane::bench {
namespace {

using engine::EngineTuning;
using engine::GeometryKind;

// One setting to measure; its name becomes the prefix of the counters, as in
// index_1_thread_cpu_ms.
struct SideSpec {
  const char* name;
  EngineTuning tuning;
};

// std::clock is the process's CPU time, every thread included.
double cpuMsSince(std::clock_t start) {
  // Can exceed the wall time: two threads busy for 100 ms count as about 200.
  return 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// The answers' text with their time figures fixed: equal for equal plans.
std::string fingerprint(const std::vector<PackingPlan>& plans) {
  std::string text;
  for (const auto& plan : plans) {
    Json answer = engine::answerJson(plan);
    cli::normalizeAnswerTimes(answer);
    // Joined in plan order, so the same plans in another order give a different text.
    text += answer.dump();
  }
  return text;
}

std::string ratio(double numerator, double denominator) {
  // Put as a negation so that NaN gives "-" too, along with zero and negative denominators.
  if (!(denominator > 0)) return "-";
  std::ostringstream text;
  text << std::fixed << std::setprecision(2) << numerator / denominator;
  return text.str();
}

// The median over the rounds of numerator / denominator, the two runs of a
// round taken together.
std::string pairedRatio(const std::vector<double>& numerators,
                        const std::vector<double>& denominators) {
  std::vector<double> ratios;
  // Entry r of both lists comes from round r. A round whose denominator is not positive is dropped
  // as a pair, which keeps the others matched.
  for (std::size_t r = 0; r < numerators.size() && r < denominators.size(); ++r) {
    if (denominators[r] > 0) ratios.push_back(numerators[r] / denominators[r]);
  }
  if (ratios.empty()) return "-";
  std::sort(ratios.begin(), ratios.end());
  // Sorted ratios 1.1, 1.2, 1.6 give mid 1 and the median 1.2; with 1.1 and 1.3 mid is also 1, and
  // the two are averaged to 1.2.
  const std::size_t mid = ratios.size() / 2;
  const double median =
      ratios.size() % 2 == 1 ? ratios[mid] : (ratios[mid - 1] + ratios[mid]) / 2;
  // Dividing by 1 leaves the value alone and reuses the two-decimal format.
  return ratio(median, 1);
}

std::string ms(double value) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(0) << value;
  return text.str();
}

}  // namespace

void TuningComparison::add(const std::string& job, TunedJob run) {
  jobs_.emplace_back(job, std::move(run));
  // The bare lookup creates the entry, so even a job that never runs has figures for the summary
  // to test.
  figures_[job];
}

void TuningComparison::registerBenchmarks() {
  for (const auto& [job, run] : jobs_) {
    // The closure below runs later and writes through pointers into this entry, so the entry must
    // stay in place until the benchmarks are over.
    Figures& figures = figures_[job];
    // Each of the other sides differs from index_1_thread in one respect only, the geometry or the
    // thread count, so a ratio against it shows the effect of that one change. A thread count of 0
    // asks for the automatic count.
    const std::vector<std::pair<SideSpec, Side*>> sides = {
        {{"scan_1_thread", {.geometry = GeometryKind::scan, .threads = 1}}, &figures.scan1},
        {{"index_1_thread", {.geometry = GeometryKind::index, .threads = 1}}, &figures.index1},
        {{"index_2_threads", {.geometry = GeometryKind::index, .threads = 2}}, &figures.index2},
        {{"index_auto_threads", {.geometry = GeometryKind::index, .threads = 0}},
         &figures.indexAuto},
    };
    // One benchmark per job that takes the sides in turn, round after round,
    // so that a busy spell on the machine falls on every side alike.
    const std::string name = "tuning/" + job;
    benchmark::RegisterBenchmark(
        name.c_str(),
        [run = run, sides, repeats = repeats_](benchmark::State& state) {
          for (auto _ : state) {
            for (int r = 0; r < repeats; ++r) {
              for (const auto& [spec, side] : sides) {
                const std::clock_t cpuStart = std::clock();
                const auto wallStart = std::chrono::steady_clock::now();
                const std::vector<PackingPlan> plans = run(spec.tuning);
                const double wallMs = std::chrono::duration<double, std::milli>(
                                          std::chrono::steady_clock::now() - wallStart)
                                          .count();
                const double cpuMs = cpuMsSince(cpuStart);
                // Round 0 sets the figure outright and later rounds can only lower it: 120, 110
                // and 115 ms leave 110. The full list of runs is kept beside it for the
                // round-by-round median.
                side->wallMs = r == 0 ? wallMs : std::min(side->wallMs, wallMs);
                side->cpuMs = r == 0 ? cpuMs : std::min(side->cpuMs, cpuMs);
                side->wallRuns.push_back(wallMs);
                side->cpuRuns.push_back(cpuMs);
                // Made after both clocks are read, so turning the plans into text does not count
                // towards the side's figures.
                const std::string text = fingerprint(plans);
                // Round 0's text is the reference for the later rounds. Once one of them differs,
                // the marker takes its place, and as no plan text equals the marker, it stays to
                // the end.
                if (r > 0 && text != side->fingerprint) side->fingerprint = "differs between runs";
                if (r == 0) side->fingerprint = text;
                side->done = true;
              }
            }
          }
          for (const auto& [spec, side] : sides) {
            state.counters[std::string(spec.name) + "_cpu_ms"] = side->cpuMs;
            state.counters[std::string(spec.name) + "_wall_ms"] = side->wallMs;
          }
        })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->UseRealTime()
        ->MeasureProcessCPUTime();
  }
}

// The scan and index geometries are compared by CPU time, the thread counts by wall time. A
// quotient of fastest runs may pair two different rounds, while the median beside it only pairs
// runs of the same round.
void TuningComparison::printSummary(std::ostream& out) const {
  out << "\ntuning summary, fastest of " << repeats_
      << " runs (hardware threads: " << engine::threadCount({.threads = 0})
      << " used by the automatic count); \"med\" is the median of the ratios round by round\n";
  out << std::left << std::setw(26) << "job" << std::right << std::setw(12) << "scan cpu ms"
      << std::setw(13) << "index cpu ms" << std::setw(12) << "scan/index" << std::setw(11)
      << "1t wall ms" << std::setw(11) << "2t wall ms" << std::setw(8) << "2t/1t" << std::setw(8) << "med" << std::setw(13)
      << "auto wall ms" << std::setw(9) << "auto/1t" << std::setw(12) << "same plans"
      << "\n";
  for (const auto& [job, f] : figures_) {
    // A job left out by a benchmark filter has no finished side and gets no row.
    if (!f.scan1.done && !f.index1.done && !f.index2.done && !f.indexAuto.done) continue;
    const auto cell = [](const Side& side, double value) { return side.done ? ms(value) : "-"; };
    bool same = true;
    // The one-thread index run is the reference for the other three; a side that did not run has
    // no say in the result.
    for (const Side* side : {&f.scan1, &f.index2, &f.indexAuto}) {
      if (side->done && f.index1.done) same = same && side->fingerprint == f.index1.fingerprint;
    }
    // The geometry ratio has the index time below, so above 1.00 the index is cheaper. The thread
    // ratios have the one-thread time below, so 60 ms against 100 ms prints 0.60, a gain.
    out << std::left << std::setw(26) << job << std::right << std::setw(12)
        << cell(f.scan1, f.scan1.cpuMs) << std::setw(13) << cell(f.index1, f.index1.cpuMs)
        << std::setw(12)
        << (f.scan1.done && f.index1.done ? ratio(f.scan1.cpuMs, f.index1.cpuMs) : "-")
        << std::setw(8) << pairedRatio(f.scan1.cpuRuns, f.index1.cpuRuns) << std::setw(11) << cell(f.index1, f.index1.wallMs) << std::setw(11)
        << cell(f.index2, f.index2.wallMs) << std::setw(8)
        << (f.index2.done && f.index1.done ? ratio(f.index2.wallMs, f.index1.wallMs) : "-")
        << std::setw(8) << pairedRatio(f.index2.wallRuns, f.index1.wallRuns) << std::setw(13) << cell(f.indexAuto, f.indexAuto.wallMs) << std::setw(9)
        << (f.indexAuto.done && f.index1.done ? ratio(f.indexAuto.wallMs, f.index1.wallMs) : "-")
        << std::setw(12) << (same ? "yes" : "NO") << "\n";
  }
}

}  // namespace boxvane::bench
