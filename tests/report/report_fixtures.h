#pragma once
// A three-container plan for the report tests: real rows and layers of boxes,
// cargo left over, one container off balance.

#include <string>
#include <vector>

#include "model/packing_plan.h"

namespace boxvane::report::testing {

inline ContainerSpec container(const std::string& name, double l, double w, double h,
                               double payload, double freight) {
  return ContainerSpec({.id = "ctn_" + name, .name = name, .innerLengthMm = l, .innerWidthMm = w,
                        .innerHeightMm = h, .maxPayloadKg = payload, .freightCost = freight,
                        .type = ContainerType::sea});
}

// A block of nx x ny x nz boxes from x0, filled row by row along y, then up,
// then deeper: the order a loader places them.
inline void block(std::vector<PlacedBox>& placed, const std::string& id, const std::string& name,
                  std::uint32_t colour, double kg, double x0, int nx, int ny, int nz, double dx,
                  double dy, double dz) {
  for (int ix = 0; ix < nx; ++ix) {
    for (int iz = 0; iz < nz; ++iz) {
      for (int iy = 0; iy < ny; ++iy) {
        const int sequence = static_cast<int>(placed.size()) + 1;
        placed.emplace_back(PlacedBox::Fields{
            .boxId = id, .boxName = name, .x = x0 + ix * dx, .y = iy * dy, .z = iz * dz,
            .dx = dx, .dy = dy, .dz = dz, .colorValue = colour, .weightKg = kg,
            .sequence = sequence, .stackLevel = iz, .deepIndex = ix, .horzIndex = iy});
      }
    }
  }
}

inline PackingPlan threeContainerPlan() {
  std::vector<PlacedBox> first;
  block(first, "box_a", "标准纸箱 60×40×40", 0xFFE53935, 18, 0, 10, 5, 6, 600, 400, 400);
  block(first, "box_b", "木箱 120×100×90", 0xFF1E88E5, 250.5, 6000, 3, 2, 2, 1200, 1000, 900);
  std::vector<PlacedBox> second;
  block(second, "box_a", "标准纸箱 60×40×40", 0xFFE53935, 18, 0, 4, 5, 6, 600, 400, 400);
  // Only at the closed end: off balance.
  std::vector<PlacedBox> third;
  block(third, "box_c", "机器 \"X-1\"", 0xFF43A047, 1200, 0, 1, 2, 1, 1500, 1100, 1600);
  return PackingPlan(PackingPlan::Fields{
      .name = "多货多柜 · 40'HQ 高柜 × 2",
      .createdAt = LocalDateTime{2026, 3, 7, 9, 15, 5, 0},
      .computeMs = 120,
      .containers = {
          ContainerLoad(container("40'HQ 高柜", 12032, 2352, 2698, 26500, 3200), std::move(first), {}),
          ContainerLoad(container("40'HQ 高柜", 12032, 2352, 2698, 26500, 3200), std::move(second), {}),
          ContainerLoad(container("20'GP 标准干货箱", 5898, 2352, 2393, 28000, 0), std::move(third),
                        {UnplacedEntry("box_d", "长管 7 米", 6, 6, std::string(kReasonTooLarge))}),
      }});
}

// A fleet as big as a job may ask for: `count` containers, each loaded in
// eight steps of two alternating types and each a little different (the
// loads start 1 mm further from the closed end each time), unless
// `repeatEvery` makes every so many an exact copy of an earlier one.
inline PackingPlan bigPlan(int count, int repeatEvery = 0) {
  std::vector<ContainerLoad> loads;
  for (int i = 0; i < count; ++i) {
    const int shape = repeatEvery > 0 ? i % repeatEvery : i;
    std::vector<PlacedBox> placed;
    double x = shape;
    for (int b = 0; b < 8; ++b) {
      if (b % 2 == 0) {
        block(placed, "box_a", "标准纸箱 60×40×40", 0xFFE53935, 18, x, 2, 5, 6, 600, 400, 400);
        x += 2 * 600;
      } else {
        block(placed, "box_b", "木箱 120×100×90", 0xFF1E88E5, 250.5, x, 1, 2, 2, 1200, 1000, 900);
        x += 1200;
      }
    }
    loads.emplace_back(container("40'HQ 高柜", 12032, 2352, 2698, 26500, 3200), std::move(placed),
                       std::vector<UnplacedEntry>{});
  }
  return PackingPlan(PackingPlan::Fields{.name = "多货多柜 · 40'HQ 高柜 × " + std::to_string(count),
                                         .createdAt = LocalDateTime{2026, 3, 7, 9, 15, 5, 0},
                                         .computeMs = 120,
                                         .containers = std::move(loads)});
}

// What maxLoad gives for three candidate types: one container of each, the
// smallest leaving cargo out.
inline PackingPlan comparisonPlan() {
  std::vector<PlacedBox> hq;
  block(hq, "box_a", "标准纸箱 60×40×40", 0xFFE53935, 18, 0, 20, 5, 6, 600, 400, 400);
  std::vector<PlacedBox> gp40;
  block(gp40, "box_a", "标准纸箱 60×40×40", 0xFFE53935, 18, 0, 19, 5, 5, 600, 400, 400);
  std::vector<PlacedBox> gp20;
  block(gp20, "box_a", "标准纸箱 60×40×40", 0xFFE53935, 18, 0, 9, 5, 5, 600, 400, 400);
  return PackingPlan(PackingPlan::Fields{
      .name = "尽量装载",
      .createdAt = LocalDateTime{2026, 3, 7, 9, 15, 5, 0},
      .computeMs = 80,
      .containers = {
          ContainerLoad(container("40'HQ 高柜", 12032, 2352, 2698, 26500, 4500), std::move(hq), {}),
          ContainerLoad(container("40'GP 标准干货箱", 12032, 2352, 2393, 26700, 4200),
                        std::move(gp40), {}),
          ContainerLoad(container("20'GP 标准干货箱", 5898, 2352, 2393, 28000, 0), std::move(gp20),
                        {UnplacedEntry("box_a", "标准纸箱 60×40×40", 600, 375,
                                       std::string(kReasonNoRoom))}),
      }});
}

}  // namespace boxvane::report::testing
