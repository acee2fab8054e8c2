#pragma once
// A plain box type for the benchmarks: name and id alike, default rules.

#include <string>
#include <utility>

#include "model/box_type.h"

namespace boxvane::bench {

inline BoxType carton(const std::string& id, double lengthMm, double widthMm, double heightMm,
                      double kg) {
  BoxType::Fields f;
  f.id = id;
  f.name = id;
  f.realLengthMm = lengthMm;
  f.realWidthMm = widthMm;
  f.realHeightMm = heightMm;
  f.grossWeightKg = kg;
  return BoxType(std::move(f));
}

}  // namespace boxvane::bench
