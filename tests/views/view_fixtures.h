/*
 * Builds a ContainerLoad from container dimensions and a short list of boxes, so a view test can
 * state its geometry in one expression.
 */
#pragma once
// Small loads for the view tests.

#include <string>
#include <utility>
#include <vector>

#include "model/packing_plan.h"

namespace boxvane::views::testing {

// Plain aggregate, so tests can list the values in braces and leave the colour at its default.
struct BoxAt {
  std::string boxId;
  double x, y, z, dx, dy, dz;
  std::uint32_t colour = 0xFF4A90D9;
};

inline ContainerLoad makeLoad(double l, double w, double h, const std::vector<BoxAt>& boxes) {
  ContainerSpec::Fields spec;
  spec.id = "ctn_test";
  spec.name = "测试柜";
  spec.innerLengthMm = l;
  spec.innerWidthMm = w;
  spec.innerHeightMm = h;
  std::vector<PlacedBox> placed;
  // Sequences start at 1 and follow list order, so the third box listed has sequence 3.
  int sequence = 0;
  for (const BoxAt& b : boxes) {
    PlacedBox::Fields f;
    f.boxId = b.boxId;
    f.boxName = "货物" + b.boxId;
    f.x = b.x, f.y = b.y, f.z = b.z;
    f.dx = b.dx, f.dy = b.dy, f.dz = b.dz;
    f.colorValue = b.colour;
    f.weightKg = 10;
    f.sequence = ++sequence;
    placed.emplace_back(std::move(f));
  }
  return ContainerLoad(ContainerSpec(std::move(spec)), std::move(placed), {});
}

}  // namespace boxvane::views::testing
