#pragma once
// Helpers shared by the block, fill and search tests.

#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "model/box_type.h"
#include "model/clock.h"
#include "model/orientation_rule.h"
#include "model/packing_plan.h"
#include "model/plan_item.h"
#include "tests/engine/placement_fixtures.h"

namespace boxvane::engine_test {

// Rules allowing only the given orientations, each with `base` for the rest.
inline OrientationRules onlyOrientations(std::set<OrientationId> allowed,
                                         OrientationRule base = {}) {
  std::vector<OrientationRule> rules;
  for (const auto& row : kOrientations) {
    OrientationRule rule = base;
    rule.id = row.member;
    rule.allow = allowed.count(row.member) > 0;
    rules.push_back(rule);
  }
  return OrientationRules::fromList(rules);
}

// Every orientation with the same rule fields.
inline OrientationRules everyOrientation(OrientationRule base) {
  return onlyOrientations({OrientationId::A, OrientationId::B, OrientationId::C, OrientationId::D,
                           OrientationId::E, OrientationId::F},
                          base);
}

// The box types of a job's lines, in line order, as the engine's entry
// points take them.
inline std::vector<BoxType> typesOf(std::span<const PlanItem> items) {
  std::vector<BoxType> types;
  types.reserve(items.size());
  for (const PlanItem& item : items) types.push_back(item.box());
  return types;
}

inline ContainerSpec preset(const std::string& id) { return *presetById(id); }

// Placed boxes per orientation.
inline std::map<OrientationId, int> countByOrientation(const std::vector<PlacedBox>& boxes) {
  std::map<OrientationId, int> counts;
  for (const auto& b : boxes) ++counts[b.orientation()];
  return counts;
}

// A monotonic clock that moves on by a fixed step each time it is read.
class SteppingClock final : public Clock {
 public:
  explicit SteppingClock(std::int64_t stepMicros) : step_(stepMicros) {}
  LocalDateTime nowLocal() const override { return LocalDateTime{2026, 3, 7, 9, 15, 5, 0}; }
  std::int64_t epochMicros() const override { return 0; }
  std::int64_t monotonicMicros() const override {
    const std::int64_t now = micros_;
    micros_ += step_;
    return now;
  }
  // Moves the clock on without a reading.
  void advance(std::int64_t micros) const { micros_ += micros; }

 private:
  std::int64_t step_;
  mutable std::int64_t micros_ = 0;
};

}  // namespace boxvane::engine_test

namespace boxvane {

// Readable test failures.
inline void PrintTo(const UnplacedEntry& e, std::ostream* os) {
  *os << "{" << e.boxId() << ", requested " << e.requested() << ", remainder " << e.remainder()
      << ", " << e.reason() << "}";
}

}  // namespace boxvane
