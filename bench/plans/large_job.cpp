/*
 * Draws eight box types from one seeded generator, so the order of the draws is part of the job:
 * adding or moving one changes the boxes that follow.
 */
#include "bench/plans/large_job.h"

#include <random>
#include <string>

namespace boxvane::bench {

BenchJob largeMultiCargoJob(unsigned seed) {
  std::mt19937 rng(seed);
  // Edges run from 300 to 900 mm; a draw of 12 gives 600 mm.
  std::uniform_int_distribution<int> edge(6, 18);    // x 50 mm
  std::uniform_int_distribution<int> weight(4, 30);  // kg
  // Boxes per type, 750 on average, which over eight types makes about 6000.
  std::uniform_int_distribution<int> share(400, 1100);
  BenchJob job;
  for (const char* id : {"iso_20gp", "iso_40gp", "iso_40hq"})
    job.candidates.push_back(*presetById(id));
  for (int t = 0; t < 8; ++t) {
    BoxType::Fields f;
    f.id = "bench_" + std::to_string(t);
    f.name = "货物 " + std::to_string(t + 1);
    f.realLengthMm = edge(rng) * 50.0;
    f.realWidthMm = edge(rng) * 50.0;
    f.realHeightMm = edge(rng) * 50.0;
    f.grossWeightKg = weight(rng);
    job.items.emplace_back(BoxType(std::move(f)), share(rng));
  }
  PackOptions::Fields options;
  options.mode = PackingMode::multiCargo;
  job.options = PackOptions(options);
  return job;
}

}  // namespace boxvane::bench
