#pragma once
// FNV-1a over every placement (position, size, orientation, box id, in plan
// order). Two builds that print the same hash placed alike: that is how a
// change meant only to make the engine cheaper is checked.

#include <cstddef>
#include <cstdint>
#include <span>

#include "model/packing_plan.h"

namespace boxvane::bench {

inline constexpr std::uint64_t kPlacementHashStart = 0xCBF29CE484222325ull;

// Goes on from `h`, so the containers of one plan can chain into one hash.
inline std::uint64_t placementHash(std::span<const PlacedBox> placed,
                                   std::uint64_t h = kPlacementHashStart) {
  const auto mix = [&h](const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 0x100000001B3ull;
  };
  for (const PlacedBox& b : placed) {
    for (const double v : {b.x(), b.y(), b.z(), b.dx(), b.dy(), b.dz()}) mix(&v, sizeof v);
    const int o = static_cast<int>(b.orientation());
    mix(&o, sizeof o);
    mix(b.boxId().data(), b.boxId().size());
  }
  return h;
}

}  // namespace boxvane::bench
