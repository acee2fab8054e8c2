#pragma once
// When each box shape last failed to find a place in a container's state.

#include <cstddef>
#include <functional>
#include <unordered_map>

#include "model/box_type.h"

namespace boxvane::engine {

// The placed count of the state when each box shape last failed there.
// A try depends on the box's shape alone (load dimensions, weight, stack
// class, orientation rules), never on its id or name, and a failed try
// leaves the state as it was; so a unit of a shape that failed while the
// state held as many boxes as now would fail again. Distinct cargo lines
// often share a carton size.
class ShapeFailures {
 public:
  bool failedNow(const BoxType& box, std::size_t placed) const {
    const auto at = failedAt_.find(&box);
    return at != failedAt_.end() && at->second == placed;
  }
  void note(const BoxType& box, std::size_t placed) { failedAt_[&box] = placed; }

 private:
  struct Hash {
    std::size_t operator()(const BoxType* b) const {
      // + 0.0: -0.0 and 0.0 compare equal, so they must hash alike.
      std::size_t h = std::hash<double>{}(b->loadLengthMm() + 0.0);
      for (const double v : {b->loadWidthMm(), b->loadHeightMm(), b->grossWeightKg()}) {
        h = h * 1000003u ^ std::hash<double>{}(v + 0.0);
      }
      return h * 1000003u ^ std::hash<int>{}(b->stackClass());
    }
  };
  struct SameShape {
    bool operator()(const BoxType* a, const BoxType* b) const {
      return a->loadLengthMm() == b->loadLengthMm() && a->loadWidthMm() == b->loadWidthMm() &&
             a->loadHeightMm() == b->loadHeightMm() && a->grossWeightKg() == b->grossWeightKg() &&
             a->stackClass() == b->stackClass() && a->rules() == b->rules();
    }
  };
  std::unordered_map<const BoxType*, std::size_t, Hash, SameShape> failedAt_;
};

}  // namespace boxvane::engine
