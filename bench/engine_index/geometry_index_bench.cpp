// Placing n mixed boxes one by one, with the plain scan and with the index
// answering the geometry queries: into one container long enough to hold
// most of them, and into one 40'HQ with the boxes scaled to fill it. Both
// geometries give the same load; the CPU time is what differs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "bench/carton.h"
#include "engine/container_pack_state.h"
#include "engine/geometry_kind.h"
#include "engine/placement.h"
#include "model/box_type.h"
#include "model/container_spec.h"
#include "model/pack_options.h"

namespace {

using namespace boxvane;

std::vector<BoxType> cartonTypes() {
  return {
      bench::carton("carton-l", 600, 400, 400, 18),
      bench::carton("carton-m", 500, 350, 300, 12),
      bench::carton("carton-s", 400, 300, 250, 6),
      bench::carton("crate", 1200, 800, 700, 90),
      bench::carton("drum-box", 600, 600, 900, 60),
      bench::carton("flat", 1000, 800, 150, 25),
      bench::carton("cube", 700, 700, 700, 40),
  };
}

// n boxes of seeded random types, largest first as a fill run orders them;
// in a random order the point list clogs and many boxes find no place.
std::vector<std::size_t> mixedUnits(const std::vector<BoxType>& types, int n) {
  std::mt19937 random(20260101);
  std::uniform_int_distribution<std::size_t> pick(0, types.size() - 1);
  std::vector<std::size_t> units(static_cast<std::size_t>(n));
  for (std::size_t& u : units) u = pick(random);
  std::stable_sort(units.begin(), units.end(), [&](std::size_t a, std::size_t b) {
    return types[a].loadVolumeMm3() > types[b].loadVolumeMm3();
  });
  return units;
}

// A 40'HQ cross-section, as long as the boxes' volume at 60 % fill needs.
ContainerSpec longContainer(const std::vector<BoxType>& types,
                            const std::vector<std::size_t>& units) {
  double volume = 0;
  for (std::size_t u : units) volume += types[u].loadVolumeMm3();
  ContainerSpec::Fields f;
  f.id = "long";
  f.name = "long";
  f.innerWidthMm = 2352;
  f.innerHeightMm = 2698;
  f.innerLengthMm = std::max(2000.0, volume / (0.6 * f.innerWidthMm * f.innerHeightMm));
  return ContainerSpec(std::move(f));
}

// A 40'HQ, with the cartons scaled alike (to whole millimetres) so that
// their volume fills 60 % of it: more boxes means smaller ones.
ContainerSpec fortyFootHighCube() {
  ContainerSpec::Fields f;
  f.id = "40hq";
  f.name = "40hq";
  f.innerLengthMm = 12032;
  f.innerWidthMm = 2352;
  f.innerHeightMm = 2698;
  return ContainerSpec(std::move(f));
}

std::vector<BoxType> scaledToFill(const std::vector<BoxType>& types,
                                  const std::vector<std::size_t>& units,
                                  const ContainerSpec& container) {
  double volume = 0;
  for (std::size_t u : units) volume += types[u].loadVolumeMm3();
  const double scale = std::cbrt(0.6 * container.innerVolumeMm3() / volume);
  std::vector<BoxType> scaled;
  for (const BoxType& t : types) {
    scaled.push_back(bench::carton(t.id(), std::round(t.realLengthMm() * scale),
                         std::round(t.realWidthMm() * scale),
                         std::round(t.realHeightMm() * scale), t.grossWeightKg()));
  }
  return scaled;
}

void placeAll(benchmark::State& state, const ContainerSpec& container,
              const std::vector<BoxType>& types, const std::vector<std::size_t>& units) {
  const auto kind = static_cast<engine::GeometryKind>(state.range(1));
  const PackOptions options;  // bottomBackLeft, compute level 1
  std::size_t placed = 0;
  for (auto _ : state) {
    engine::ContainerPackState pack(container, options, kind);
    for (std::size_t u : units) engine::tryPlaceUnit(pack, types[u]);
    placed = pack.placedCount();
    benchmark::DoNotOptimize(placed);
  }
  state.SetLabel(std::string(engine::geometryKindName(kind)));
  state.counters["placed"] = static_cast<double>(placed);
  state.counters["lengthM"] = container.innerLengthMm() / 1000;
}

// n cartons in a container made long enough for them.
void BM_PlaceMixedBoxes(benchmark::State& state) {
  const std::vector<BoxType> types = cartonTypes();
  const std::vector<std::size_t> units = mixedUnits(types, static_cast<int>(state.range(0)));
  placeAll(state, longContainer(types, units), types, units);
}

// n cartons, scaled to fill one 40'HQ.
void BM_FillFortyFootHighCube(benchmark::State& state) {
  const std::vector<BoxType> cartons = cartonTypes();
  const std::vector<std::size_t> units = mixedUnits(cartons, static_cast<int>(state.range(0)));
  const ContainerSpec container = fortyFootHighCube();
  placeAll(state, container, scaledToFill(cartons, units, container), units);
}

constexpr int kSizes[] = {250, 500, 1000, 2000, 4000};

void sizesAndKinds(benchmark::internal::Benchmark* b) {
  for (const auto kind : {engine::GeometryKind::scan, engine::GeometryKind::index}) {
    for (const int n : kSizes) b->Args({n, static_cast<int>(kind)});
  }
}

BENCHMARK(BM_PlaceMixedBoxes)->Apply(sizesAndKinds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillFortyFootHighCube)->Apply(sizesAndKinds)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
