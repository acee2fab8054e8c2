/*
 * Searches a finished load for a spot where one more box of a type would fit, and reports the
 * first it meets. RoomFinder sums the loaded weight once; find then rules out payload, orientation
 * and door before it walks candidate coordinates, with z outermost and y innermost. Positions free
 * of overlap go to fitsAt, which judges support, stack class and placing limits. The two public
 * functions differ in that one asks about a given box type and the other asks one shared finder
 * about the unplaced entries in turn.
 */
#include "tests/engine/leftover_checker.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace boxvane::engine_test {
namespace {

// One slack for overlap, contact, walls and door, in millimetres; the payload check uses the same
// number in kilograms.
constexpr double kTol = 0.5;

// Negative when the spans are apart, the size being the gap: 0..100 and 150..250 give -50.
// Comparing with > kTol therefore tests for overlap as well.
double shared(double a, double ad, double b, double bd) {
  return std::min(a + ad, b + bd) - std::max(a, b);
}

// The first match wins when an id occurs twice; nullptr means the id is not listed, and callers
// must check for it.
const BoxType* findType(std::span<const BoxType> types, const std::string& id) {
  for (const BoxType& t : types) {
    if (t.id() == id) return &t;
  }
  return nullptr;
}

double edge(const BoxType& t, BoxEdge e) {
  switch (e) {
    case BoxEdge::length:
      return t.loadLengthMm();
    case BoxEdge::width:
      return t.loadWidthMm();
    case BoxEdge::height:
      break;
  }
  return t.loadHeightMm();
}

// A mark of any accepts both cases, required needs the property to hold, and any other mark needs
// it not to hold.
bool markOk(FaceMark m, bool property) {
  return m == FaceMark::any || (m == FaceMark::required) == property;
}

struct Size {
  double dx, dy, dz;
};

// Allowed, face marks kept and of positive size.
std::optional<Size> sizeIn(const BoxType& t, const OrientationInfo& row, double margin) {
  const OrientationRule& r = t.rules().rule(row.member);
  const bool upright = row.vertical == BoxEdge::height;
  const bool lengthwise = row.depth == BoxEdge::length;
  if (!r.allow || !markOk(r.bottom, upright) || !markOk(r.top, upright) ||
      !markOk(r.head, lengthwise) || !markOk(r.tail, lengthwise)) {
    return std::nullopt;
  }
  const double dx = edge(t, row.depth), dy = edge(t, row.across), dz = edge(t, row.vertical);
  // Checked before the margin is added, or an edge of 0 with a margin of 5 would pass as 10.
  if (dx <= 0 || dy <= 0 || dz <= 0) return std::nullopt;
  // The margin goes on both sides: an edge of 300 with a margin of 10 takes up 320.
  return Size{dx + 2 * margin, dy + 2 * margin, dz + 2 * margin};
}

// Keeps references to the load and options and a view of the types, so these must outlive it. The
// weight is summed at construction and does not follow later changes to the load.
class RoomFinder {
 public:
  RoomFinder(const ContainerLoad& load, const PackOptions& options, std::span<const BoxType> types)
      : load_(load), options_(options), types_(types) {
    for (const PlacedBox& b : load.placed()) loaded_ += b.weightKg();
  }

  std::optional<std::string> find(const BoxType& box) const {
    const ContainerSpec& c = load_.container();
    // A maximum payload of 0 or less means no limit.
    if (options_.enableWeightCheck() && c.maxPayloadKg() > 0 &&
        loaded_ + box.grossWeightKg() > c.maxPayloadKg() + kTol) {
      return std::nullopt;
    }
    for (const auto& row : kOrientations) {
      const std::optional<Size> size = sizeIn(box, row, options_.marginMm());
      if (!size) continue;
      // Depth is not compared, since it lies along the way through the door. A door size of 0 sets
      // no limit, and a failure here rules out this orientation alone.
      if (options_.enableDoorCheck() &&
          ((c.doorWidthMm() > 0 && size->dy > c.doorWidthMm() + kTol) ||
           (c.doorHeightMm() > 0 && size->dz > c.doorHeightMm() + kTol))) {
        continue;
      }
      const std::vector<double> xs = values(0, c.innerLengthMm(), size->dx);
      const std::vector<double> ys = values(1, c.innerWidthMm(), size->dy);
      const std::vector<double> zs = values(2, c.innerHeightMm(), size->dz);
      for (const double z : zs) {
        // Every position is tried; the boxes are narrowed down only to
        // keep the walk fast: first those meeting the layer, then those
        // meeting its depth range.
        std::vector<const PlacedBox*> layer;
        for (const PlacedBox& b : load_.placed()) {
          if (shared(z, size->dz, b.z(), b.dz()) > kTol) layer.push_back(&b);
        }
        for (const double x : xs) {
          std::vector<const PlacedBox*> near;
          for (const PlacedBox* b : layer) {
            if (shared(x, size->dx, b->x(), b->dx()) > kTol) near.push_back(b);
          }
          for (const double y : ys) {
            const bool overlaps = std::any_of(near.begin(), near.end(), [&](const PlacedBox* b) {
              return shared(y, size->dy, b->y(), b->dy()) > kTol;
            });
            if (overlaps) continue;
            if (fitsAt(box, box.rules().rule(row.member), x, y, z, *size)) {
              std::ostringstream text;
              text << box.id() << " " << memberName(row.member) << " " << size->dx << "x"
                   << size->dy << "x" << size->dz << " fits at " << x << "," << y << "," << z;
              return text.str();
            }
          }
        }
      }
    }
    return std::nullopt;
  }

 private:
  // 0, the far faces of the placed boxes and the far-wall value, inside
  // the container.
  std::vector<double> values(int axis, double wall, double extent) const {
    // For a box longer than the wall, wall - extent is negative. Beyond the tolerance, the filter
    // below drops it along with 0 and the far faces, so the list is empty and the loops in find do
    // not run.
    std::vector<double> v{0, wall - extent};
    for (const PlacedBox& b : load_.placed()) {
      v.push_back(axis == 0 ? b.x() + b.dx() : axis == 1 ? b.y() + b.dy() : b.z() + b.dz());
    }
    std::vector<double> inside;
    for (const double value : v) {
      if (value >= -kTol && value + extent <= wall + kTol) inside.push_back(value);
    }
    std::sort(inside.begin(), inside.end());
    // Needs the sort before it. It merges exact duplicates; values a rounding error apart are both
    // tried.
    inside.erase(std::unique(inside.begin(), inside.end()), inside.end());
    return inside;
  }

  // Support, stack class and the limits of the rule, against all placed
  // boxes (free of overlap and inside the container already).
  bool fitsAt(const BoxType& box, const OrientationRule& rule, double x, double y, double z,
              const Size& s) const {
    double area = 0;
    int level = 0, deep = 0, horz = 0;
    for (const PlacedBox& b : load_.placed()) {
      const double ox = shared(x, s.dx, b.x(), b.dx());
      const double oy = shared(y, s.dy, b.y(), b.dy());
      const double oz = shared(z, s.dz, b.z(), b.dz());
      // On the floor no box counts as a supporter, so level stays 0 and the support ratio is not
      // checked.
      if (z > kTol && std::fabs(b.z() + b.dz() - z) <= kTol && ox > kTol && oy > kTol) {
        area += ox * oy;
        level = std::max(level, b.stackLevel() + 1);
        const BoxType* bt = findType(types_, b.boxId());
        // A supporter whose type is not listed counts as carrying class 100. One supporter with
        // too low a class refuses the position, whatever the others carry.
        const int carries = bt ? bt->rules().rule(b.orientation()).supportStackClass : 100;
        if (options_.enableStackClassCheck() && carries < box.stackClass()) return false;
      }
      if (std::fabs(b.x() + b.dx() - x) <= kTol && oy > kTol && oz > kTol) {
        deep = std::max(deep, b.deepIndex() + 1);
      }
      if (std::fabs(b.y() + b.dy() - y) <= kTol && ox > kTol && oz > kTol) {
        horz = std::max(horz, b.horzIndex() + 1);
      }
    }
    // The small allowance keeps rounding from refusing a ratio that just meets the minimum. The
    // base includes the margin: 300 x 200 with 48000 supported gives 0.8.
    if (options_.enableSupportCheck() && z > kTol &&
        area / (s.dx * s.dy) < options_.minSupportRatio() - 1e-6) {
      return false;
    }
    // Indices start at 0, hence the strict comparison: a limit of 2 admits 0 and 1. The limits
    // come from the new box's rule, not from its neighbours'.
    return level < rule.maxPlaceVert && deep < rule.maxPlaceDeep && horz < rule.maxPlaceHorz;
  }

  const ContainerLoad& load_;
  const PackOptions& options_;
  std::span<const BoxType> types_;
  double loaded_ = 0;
};

}  // namespace

std::optional<std::string> findRoomFor(const BoxType& box, const ContainerLoad& load,
                                       const PackOptions& options,
                                       std::span<const BoxType> boxTypes) {
  return RoomFinder(load, options, boxTypes).find(box);
}

std::optional<std::string> findRoomForLeftovers(const ContainerLoad& load,
                                                const PackOptions& options,
                                                std::span<const BoxType> boxTypes) {
  const RoomFinder finder(load, options, boxTypes);
  // Stops at the first entry with room. Entries with nothing left over, or whose type is not
  // listed, are passed over.
  for (const UnplacedEntry& entry : load.unplaced()) {
    if (entry.remainder() <= 0) continue;
    const BoxType* box = findType(boxTypes, entry.boxId());
    if (box == nullptr) continue;
    if (auto room = finder.find(*box)) return room;
  }
  return std::nullopt;
}

}  // namespace boxvane::engine_test
