/*
 * Draws whole packing jobs from one random engine that the constructor seeds and the helpers
 * share. make() goes in a fixed order, the container first, then the box types with their rules,
 * then options and switches, so a draw added or removed early shifts what follows and gives
 * existing seeds other jobs. For the same reason the second job of a maker depends on the first
 * having been drawn.
 */
#pragma once
// Generated one-container jobs of the validity tests: a random container
// (door, payload), up to four box types with random rules, and random
// options. The same seed gives the same job.

#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "engine/fill_run.h"
#include "model/container_spec.h"
#include "model/orientation_rule.h"
#include "model/pack_options.h"
#include "model/plan_item.h"
#include "tests/engine/fill_test_support.h"

namespace boxvane::engine_test {

using engine::FillSwitches;

struct Job {
  ContainerSpec container = makeContainer({});
  std::vector<PlanItem> items;
  PackOptions options;
  FillSwitches switches;
  bool search = false;
};

class JobMaker {
 public:
  explicit JobMaker(unsigned seed) : rng_(seed) {}

  Job make() {
    Job job;
    const double length = pick(1200, 6000), width = pick(800, 2400), height = pick(800, 2400);
    // Door width and door height are decided apart, so a job may reduce one and leave the other at
    // 0. A drawn door is at most 300 below the inside: from the smallest width, 800, at least 500
    // remains.
    job.container = makeContainer({.length = length,
                                   .width = width,
                                   .height = height,
                                   .doorWidth = chance(0.3) ? width - pick(0, 300) : 0,
                                   .doorHeight = chance(0.3) ? height - pick(0, 300) : 0,
                                   .payloadKg = chance(0.3) ? pick(200, 3000) : 0});
    const int types = static_cast<int>(pick(1, 4));
    for (int t = 0; t < types; ++t) {
      const std::string id = "t" + std::to_string(t);
      const BoxType box = makeBox(id, {pick(100, 1200), pick(100, 1000), pick(100, 900)},
                                  pick(0, 120), oneOf({80, 100, 120}), rules());
      // The quantity may be 0, so a job can hold lines that ask for no box.
      job.items.emplace_back(box, static_cast<int>(pick(0, 30)), static_cast<int>(pick(0, 2)));
      // Now and then a second line of the same type.
      if (chance(0.15)) job.items.emplace_back(box, static_cast<int>(pick(1, 10)));
    }
    PackOptions::Fields f;
    f.sortStrategy = static_cast<SortStrategy>(pick(0, 6));
    f.loadPriority = static_cast<LoadPriority>(pick(0, 3));
    f.placementPolicy = static_cast<PlacementPolicy>(pick(0, 2));
    f.minSupportRatio = oneOf({0.0, 0.6, 0.8, 1.0});
    f.enableSupportCheck = chance(0.8);
    f.enableStackClassCheck = chance(0.8);
    f.enableWeightCheck = chance(0.8);
    f.enableDoorCheck = chance(0.8);
    f.marginMm = oneOf({0.0, 0.0, 5.0, 10.0});
    f.computeLevel = static_cast<int>(pick(1, 3));
    job.options = PackOptions(f);
    job.switches.block = chance(0.8);
    job.switches.blockFromFirstUnit = chance(0.3);
    job.search = chance(0.1);
    return job;
  }

 private:
  // Both bounds are included and lo must not exceed hi. The whole number comes back as a double,
  // hence the casts for counts and enums.
  double pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
  // Each place in the list is equally likely, so a repeated value weighs more: {0.0, 0.0, 5.0,
  // 10.0} gives 0.0 half the time. The list must not be empty.
  template <typename T>
  T oneOf(std::initializer_list<T> values) {
    return *(values.begin() + static_cast<int>(pick(0, static_cast<int>(values.size()) - 1)));
  }

  // About four types in ten keep the default rules. For the others each orientation is disallowed
  // on its own with chance 1/4, so a type can lose them all.
  OrientationRules rules() {
    if (chance(0.4)) return {};
    std::vector<OrientationRule> list;
    for (const auto& row : kOrientations) {
      OrientationRule r;
      r.id = row.member;
      r.allow = chance(0.75);
      r.supportStackClass = oneOf({0, 100, 100, 150});
      r.maxPlaceVert = oneOf({1, 2, 3, kNoLimit, kNoLimit});
      r.maxPlaceDeep = oneOf({2, 5, kNoLimit, kNoLimit});
      r.maxPlaceHorz = oneOf({1, 3, kNoLimit, kNoLimit});
      if (chance(0.2)) r.bottom = static_cast<FaceMark>(pick(0, 2));
      if (chance(0.2)) r.head = static_cast<FaceMark>(pick(0, 2));
      list.push_back(r);
    }
    return OrientationRules::fromList(list);
  }

  std::mt19937 rng_;
};

}  // namespace boxvane::engine_test
