// Trace of one multi-container fill of a job file, container after
// container as the multi-container planner fills them (no block): how many
// boxes the fill places and in how long, then how many the gap pass adds.
// Each container is offered every unit left: the planner itself offers the
// containers of a long fleet in many shapes their units in chunks (see
// multi_container.cpp), so for such jobs this shows the fill without them.
//
//   engine_fleet_trace JOB.json [bottomBackLeft|backFirst|tightest] [--fill-only]
//                      [--first-failure]
//
// Each count comes with a hash of every placement so far (position, size,
// orientation, box id), so two builds can be told to fill alike.
//
// The policy is the job's unless given. --fill-only stops after the first
// container's fill. --first-failure prints, for the first container, every
// box the fill placed, its candidate points, and where the first unit it
// turned away settles from each point in each orientation and whether the
// check takes it there: what shows why a fill stops early.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/placement_hash.h"
#include "engine/container_pack_state.h"
#include "engine/fill_steps.h"
#include "engine/gap_fill.h"
#include "engine/orientations.h"
#include "engine/placement.h"
#include "engine/unit_order.h"
#include "engine/worker.h"

namespace {

using namespace boxvane;
using SteadyClock = std::chrono::steady_clock;


double secondsSince(SteadyClock::time_point start) {
  return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

void printFirstFailure(const engine::ContainerPackState& state, const engine::UnitList& aside,
                       std::span<const PlanItem> items) {
  for (const PlacedBox& b : state.placed()) {
    std::printf("box %.1f %.1f %.1f size %.1f %.1f %.1f\n", b.x(), b.y(), b.z(), b.dx(), b.dy(),
                b.dz());
  }
  for (const auto& p : state.points()) std::printf("point %.1f %.1f %.1f\n", p.x, p.y, p.z);
  if (aside.empty()) return;
  const BoxType& box = items[aside.runs().front().item].box();
  std::printf("first unit turned away: %s\n", box.id().c_str());
  const engine::UsableOrientationSet usable(box, state.options().marginMm());
  for (const auto& p : state.points()) {
    for (const auto& o : usable) {
      std::printf("  from %.1f %.1f %.1f size %.1f %.1f %.1f: ", p.x, p.y, p.z, o.size.dx,
                  o.size.dy, o.size.dz);
      const auto at = engine::settle(state, p, o.size);
      if (!at) {
        std::printf("leaves the container\n");
        continue;
      }
      const bool ok = state.check(box, box.rules().rule(o.id), *at, o.size).ok;
      std::printf("settles at %.1f %.1f %.1f, %s\n", at->x, at->y, at->z,
                  ok ? "taken" : "refused by the check");
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: engine_fleet_trace JOB.json [policy] [--fill-only] [--first-failure]\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  std::stringstream text;
  text << in.rdbuf();
  const engine::Job job = engine::decodeJob(text.str());
  PackOptions options = job.options;
  bool fillOnly = false;
  bool firstFailure = false;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--fill-only") fillOnly = true;
    if (arg == "--first-failure") firstFailure = true;
    if (arg == "bottomBackLeft") options = options.copyWith({.placementPolicy = PlacementPolicy::bottomBackLeft});
    if (arg == "backFirst") options = options.copyWith({.placementPolicy = PlacementPolicy::backFirst});
    if (arg == "tightest") options = options.copyWith({.placementPolicy = PlacementPolicy::tightest});
  }
  if (job.candidates.empty()) return 2;
  const ContainerSpec& container = job.candidates.front();
  engine::UnitList units = engine::expandUnits(job.items, options);
  for (int n = 1; !units.empty() && n <= options.maxContainers(); ++n) {
    engine::ContainerPackState state(container, options);
    const auto fillStart = SteadyClock::now();
    const engine::UnitList aside = engine::placeUnits(state, units, job.items);
    const double fillSeconds = secondsSince(fillStart);
    const std::size_t filled = state.placedCount();
    std::printf("container %d: fill %zu boxes in %.2f s (#%016llx)", n, filled, fillSeconds,
                static_cast<unsigned long long>(bench::placementHash(state.placed())));
    if (n == 1 && firstFailure) {
      std::printf("\n");
      printFirstFailure(state, aside, job.items);
    }
    if (filled == 0 || fillOnly) {
      std::printf("\n");
      break;
    }
    const auto passStart = SteadyClock::now();
    engine::GapFillResult result = engine::fillGaps(state, 0, aside, job.items);
    std::printf(", pass %zu boxes in %.2f s (#%016llx)\n", result.placed.size() - filled,
                secondsSince(passStart),
                static_cast<unsigned long long>(bench::placementHash(result.placed)));
    std::fflush(stdout);
    units = std::move(result.left);
  }
  return 0;
}
