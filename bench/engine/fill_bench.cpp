// Filling one 40'HQ with a mixed job of a few hundred boxes, per placement
// policy, and laying a large uniform block.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/carton.h"
#include "engine/block_builder.h"
#include "engine/fill_run.h"
#include "model/box_type.h"
#include "model/container_spec.h"
#include "model/pack_options.h"
#include "model/plan_item.h"

namespace {

using namespace boxvane;

// Eight types, 320 boxes, about 60 m3: more than a 40'HQ holds once gaps count.
std::vector<PlanItem> mixedJob() {
  return {
      PlanItem(bench::carton("carton-l", 600, 400, 400, 18), 60),
      PlanItem(bench::carton("carton-m", 500, 350, 300, 12), 70),
      PlanItem(bench::carton("carton-s", 400, 300, 250, 6), 60),
      PlanItem(bench::carton("crate", 1200, 800, 700, 90), 12),
      PlanItem(bench::carton("drum-box", 600, 600, 900, 60), 20),
      PlanItem(bench::carton("flat", 1000, 800, 150, 25), 30),
      PlanItem(bench::carton("long", 2000, 300, 300, 30), 18),
      PlanItem(bench::carton("cube", 700, 700, 700, 40), 50),
  };
}

PackOptions optionsFor(PlacementPolicy policy) {
  PackOptions::Fields f;
  f.placementPolicy = policy;
  return PackOptions(f);
}

void BM_FillMixed40HQ(benchmark::State& state) {
  const auto policy = static_cast<PlacementPolicy>(state.range(0));
  const ContainerSpec hq = *presetById("iso_40hq");
  const auto items = mixedJob();
  const PackOptions options = optionsFor(policy);
  std::size_t placed = 0;
  for (auto _ : state) {
    const ContainerLoad load = engine::fillContainer(hq, items, options);
    placed = load.placed().size();
    benchmark::DoNotOptimize(placed);
  }
  state.SetLabel(std::string(memberName(policy)));
  state.counters["placed"] = static_cast<double>(placed);
}
BENCHMARK(BM_FillMixed40HQ)
    ->Arg(static_cast<int>(PlacementPolicy::bottomBackLeft))
    ->Arg(static_cast<int>(PlacementPolicy::backFirst))
    ->Arg(static_cast<int>(PlacementPolicy::tightest))
    ->Unit(benchmark::kMillisecond);

// The block alone: 100 000 cubes of 50 mm out of some 600 000 places.
void BM_BlockSmallCubes40HQ(benchmark::State& state) {
  const ContainerSpec hq = *presetById("iso_40hq");
  const BoxType cube = bench::carton("cube-50", 50, 50, 50, 0);
  const PackOptions options;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::buildBlock(cube, hq, options, state.range(0)).size());
  }
}
BENCHMARK(BM_BlockSmallCubes40HQ)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
