#pragma once
// Bounds on what one computation may produce, and the failure raised when a
// job would go past them.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace boxvane::engine {

// Most boxes one computation may place. Cargo tiny against its container
// (1 cm cubes in a 40'HQ hold some 76 million) would otherwise need gigabytes
// for the plan alone; past this the computation fails instead.
inline constexpr std::int64_t kMaxPlacedBoxes = 200000;

// The computation would place more than kMaxPlacedBoxes boxes. what() is the
// sentence shown to the user after "计算失败：".
class CapacityError : public std::runtime_error {
 public:
  CapacityError()
      : std::runtime_error("单次计算最多摆放 " + std::to_string(kMaxPlacedBoxes) +
                           " 件货物，请减少数量或使用更大的货物尺寸") {}
};

// Throws CapacityError when `count` boxes would exceed `limit`.
inline void requireWithinPlacedLimit(std::int64_t count, std::int64_t limit = kMaxPlacedBoxes) {
  if (count > limit) throw CapacityError();
}

}  // namespace boxvane::engine
