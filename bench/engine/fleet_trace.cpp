// Trace of one multi-container fill of a job file: per container, how many
// boxes the fill and the gap pass place and how long each takes.
//
//   engine_fleet_trace JOB.json [backFirst|bottomBackLeft|tightest] [strategy index]

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/container_pack_state.h"
#include "engine/fill_steps.h"
#include "engine/gap_fill.h"
#include "engine/orientations.h"
#include "engine/placement.h"
#include "engine/unit_order.h"
#include "engine/worker.h"

using namespace boxvane;
using SteadyClock = std::chrono::steady_clock;

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::ifstream in(argv[1]);
  std::stringstream text;
  text << in.rdbuf();
  engine::Job job = engine::decodeJob(text.str());
  PlacementPolicy policy = PlacementPolicy::backFirst;
  if (argc > 2 && std::string(argv[2]) == "bottomBackLeft") policy = PlacementPolicy::bottomBackLeft;
  if (argc > 2 && std::string(argv[2]) == "tightest") policy = PlacementPolicy::tightest;
  const PackOptions options = job.options.copyWith({.placementPolicy = policy});
  const ContainerSpec& container = job.candidates.front();
  engine::UnitList units = engine::expandUnits(job.items, options);
  int n = 0;
  while (!units.empty() && n < 50) {
    ++n;
    engine::ContainerPackState state(container, options);
    const auto t0 = SteadyClock::now();
    engine::UnitList aside = engine::placeUnits(state, units, job.items);
    const auto t1 = SteadyClock::now();
    const std::size_t filled = state.placedCount();
    if (n == 1 && std::getenv("TRACE") != nullptr) {
      for (const PlacedBox& b : state.placed()) {
        std::printf("box %.0f %.0f %.0f  %.0f %.0f %.0f\n", b.x(), b.y(), b.z(), b.dx(), b.dy(), b.dz());
      }
      for (const auto& p : state.points()) std::printf("point %.0f %.0f %.0f\n", p.x, p.y, p.z);
      const BoxType& box = job.items[aside.runs().front().item].box();
      const engine::UsableOrientationSet usable(box, options.marginMm());
      for (const auto& p : state.points()) {
        for (const auto& o : usable) {
          const auto at = engine::settle(state, p, o.size);
          if (!at) {
            std::printf("  from %.0f %.0f %.0f size %.0f %.0f %.0f: leaves\n", p.x, p.y, p.z, o.size.dx, o.size.dy, o.size.dz);
            continue;
          }
          const auto check = state.check(box, box.rules().rule(o.id), *at, o.size);
          std::printf("  from %.0f %.0f %.0f size %.0f %.0f %.0f: at %.0f %.0f %.0f ok %d\n", p.x, p.y, p.z,
                      o.size.dx, o.size.dy, o.size.dz, at->x, at->y, at->z, check.ok ? 1 : 0);
        }
      }
    }
    if (filled == 0) break;
    if (std::getenv("NOPASS") != nullptr) {
      std::printf("container %d: fill %zu boxes in %.2f s\n", n, filled,
                  std::chrono::duration<double>(t1 - t0).count());
      break;
    }
    engine::GapFillResult result = engine::fillGaps(state, 0, aside, job.items);
    const auto t2 = SteadyClock::now();
    std::printf("container %d: fill %zu boxes in %.2f s (points %zu), pass %zu boxes in %.2f s\n",
                n, filled, std::chrono::duration<double>(t1 - t0).count(), state.points().size(),
                result.placed.size() - filled, std::chrono::duration<double>(t2 - t1).count());
    std::fflush(stdout);
    units = std::move(result.left);
  }
  return 0;
}
