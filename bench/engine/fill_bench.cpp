// Filling one 40'HQ with a mixed job of a few hundred boxes, per placement
// policy, and laying a large uniform block.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/block_builder.h"
#include "engine/fill_run.h"
#include "model/box_type.h"
#include "model/container_spec.h"
#include "model/pack_options.h"
#include "model/plan_item.h"

namespace {

using namespace boxvane;

BoxType box(const std::string& id, double l, double w, double h, double kg) {
  BoxType::Fields f;
  f.id = id;
  f.name = id;
  f.realLengthMm = l;
  f.realWidthMm = w;
  f.realHeightMm = h;
  f.grossWeightKg = kg;
  return BoxType(std::move(f));
}

// Eight types, 320 boxes, about 60 m3: more than a 40'HQ holds once gaps count.
std::vector<PlanItem> mixedJob() {
  return {
      PlanItem(box("carton-l", 600, 400, 400, 18), 60),
      PlanItem(box("carton-m", 500, 350, 300, 12), 70),
      PlanItem(box("carton-s", 400, 300, 250, 6), 60),
      PlanItem(box("crate", 1200, 800, 700, 90), 12),
      PlanItem(box("drum-box", 600, 600, 900, 60), 20),
      PlanItem(box("flat", 1000, 800, 150, 25), 30),
      PlanItem(box("long", 2000, 300, 300, 30), 18),
      PlanItem(box("cube", 700, 700, 700, 40), 50),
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
  const BoxType cube = box("cube-50", 50, 50, 50, 0);
  const PackOptions options;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::buildBlock(cube, hq, options, state.range(0)).size());
  }
}
BENCHMARK(BM_BlockSmallCubes40HQ)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
