#pragma once
// Helpers of the packing mode, worker and command tests.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "model/clock.h"
#include "model/container_spec.h"
#include "model/pack_options.h"
#include "model/packing_plan.h"
#include "model/plan_item.h"

namespace boxvane::modes_test {

inline ContainerSpec builtIn(const std::string& id) { return *presetById(id); }

// A container with a freight cost, for cost comparisons.
inline ContainerSpec container(const std::string& name, double l, double w, double h,
                               double freight = 0) {
  ContainerSpec::Fields f;
  f.id = "ctn_" + name;
  f.name = name;
  f.innerLengthMm = l;
  f.innerWidthMm = w;
  f.innerHeightMm = h;
  f.freightCost = freight;
  return ContainerSpec(std::move(f));
}

inline BoxType box(const std::string& id, double l, double w, double h, double kg = 10) {
  BoxType::Fields f;
  f.id = id;
  f.name = "货物" + id;
  f.realLengthMm = l;
  f.realWidthMm = w;
  f.realHeightMm = h;
  f.grossWeightKg = kg;
  return BoxType(std::move(f));
}

inline PackOptions options(PackingMode mode, PackOptions::Fields f = {}) {
  f.mode = mode;
  return PackOptions(f);
}

inline int placedOf(const ContainerLoad& load, const std::string& boxId) {
  int n = 0;
  for (const auto& b : load.placed()) n += b.boxId() == boxId ? 1 : 0;
  return n;
}

inline std::vector<std::string> loadNames(const PackingPlan& plan) {
  std::vector<std::string> names;
  for (const auto& load : plan.containers()) names.push_back(load.container().name());
  return names;
}

// A clock standing still at one moment: plans made under it are equal
// whenever they are computed, and no time budget ever runs out.
class FrozenClock final : public Clock {
 public:
  LocalDateTime nowLocal() const override { return {2024, 5, 6, 7, 8, 9, 0}; }
  std::int64_t epochMicros() const override { return 1'700'000'000'000'000; }
  std::int64_t monotonicMicros() const override { return 0; }
};

// A monotonic clock that moves on by stepMs at every reading, so every
// budget check after the first trial finds the budget spent.
class RacingClock final : public Clock {
 public:
  explicit RacingClock(std::int64_t stepMs) : stepMicros_(stepMs * 1000) {}
  LocalDateTime nowLocal() const override { return {2024, 5, 6, 7, 8, 9, 0}; }
  std::int64_t epochMicros() const override { return 1'700'000'000'000'000; }
  std::int64_t monotonicMicros() const override { return reads_.fetch_add(1) * stepMicros_; }

 private:
  std::int64_t stepMicros_;
  mutable std::atomic<std::int64_t> reads_{0};
};

}  // namespace boxvane::modes_test
