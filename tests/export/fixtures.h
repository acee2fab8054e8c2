/*
 * Builds plans in memory from short lists of boxes, filling in fixed values for what a test does
 * not state. A clock that never moves lets texts and names that carry a time be compared exactly.
 */
#pragma once
// Small plans for the export tests.

#include <string>
#include <vector>

#include "model/clock.h"
#include "model/packing_plan.h"

namespace boxvane::exports::testing {

// The inner size is the same whatever the name, so "20GP" and "40HQ" differ here in id and name
// only.
inline ContainerSpec container(const std::string& name) {
  ContainerSpec::Fields f;
  f.id = "ctn_" + name;
  f.name = name;
  f.innerLengthMm = 12032;
  f.innerWidthMm = 2352;
  f.innerHeightMm = 2698;
  return ContainerSpec(f);
}

// An aggregate, so a test may stop after the weight; boxes without a position then all lie at the
// origin and overlap.
struct Box {
  std::string boxId;
  std::string boxName;
  double dx, dy, dz;
  double weightKg;
  OrientationId orientation = OrientationId::A;
  double x = 0, y = 0, z = 0;
};

// The boxes get sequence numbers 1, 2, ... in list order.
inline ContainerLoad load(const std::string& containerName, const std::vector<Box>& boxes) {
  std::vector<PlacedBox> placed;
  for (const Box& b : boxes) {
    PlacedBox::Fields f;
    f.boxId = b.boxId;
    f.boxName = b.boxName;
    f.x = b.x;
    f.y = b.y;
    f.z = b.z;
    f.dx = b.dx;
    f.dy = b.dy;
    f.dz = b.dz;
    f.weightKg = b.weightKg;
    f.orientation = b.orientation;
    f.sequence = static_cast<int>(placed.size()) + 1;
    placed.push_back(PlacedBox(f));
  }
  return ContainerLoad(container(containerName), std::move(placed), {});
}

inline PackingPlan plan(std::vector<ContainerLoad> loads) {
  PackingPlan::Fields f;
  f.name = "测试方案";
  f.createdAt = LocalDateTime{2026, 3, 7, 9, 15, 5, 0};
  f.computeMs = 12;
  f.containers = std::move(loads);
  return PackingPlan(f);
}

// Only nowLocal follows `at`. The epoch value is fixed at 2026-03-07 09:15:05 UTC.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(LocalDateTime at) : at_(at) {}
  LocalDateTime nowLocal() const override { return at_; }
  std::int64_t epochMicros() const override { return 1'772'874'905'000'000; }
  std::int64_t monotonicMicros() const override { return 0; }

 private:
  LocalDateTime at_;
};

inline constexpr const char* kBom = "\xEF\xBB\xBF";

}  // namespace boxvane::exports::testing
