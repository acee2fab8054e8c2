#pragma once
// How the engine turns a box type and an orientation into the space it takes,
// which orientations it may use, and why a box type could not be loaded.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "model/box_type.h"
#include "model/container_spec.h"
#include "model/orientation.h"

namespace boxvane::engine {

// Extent of one box in one orientation, clearance included (millimetres).
struct OrientedSize {
  double dx = 0;
  double dy = 0;
  double dz = 0;
  bool operator==(const OrientedSize&) const = default;
};

// Load dimensions of o's depth, across and vertical edges plus 2 * marginMm
// each; nothing when any of the three is not greater than 0.
std::optional<OrientedSize> orientedSize(const BoxType& box, OrientationId o, double marginMm);

// The four face marks of the rule against the orientation itself.
bool passesFaceTest(OrientationId o, const OrientationRule& rule);

struct UsableOrientation {
  OrientationId id;
  OrientedSize size;
};

// Allowed, passing the face test and of positive size, in order A..F.
std::vector<UsableOrientation> usableOrientations(const BoxType& box, double marginMm);

// The same without allocating, for the placement loops.
class UsableOrientationSet {
 public:
  UsableOrientationSet(const BoxType& box, double marginMm);
  const UsableOrientation* begin() const { return items_.data(); }
  const UsableOrientation* end() const { return items_.data() + count_; }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

 private:
  std::array<UsableOrientation, 6> items_{};
  std::size_t count_ = 0;
};

// One of "没有允许的摆放姿态", "空间不足", "尺寸超出集装箱" for a box type
// left over in the container.
std::string_view unplaceableReason(const BoxType& box, const ContainerSpec& container);

}  // namespace boxvane::engine
