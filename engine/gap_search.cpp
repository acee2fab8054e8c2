// The search over face positions for a box left over after a container's fill.
//
// Positions are walked along lines: for one depth x and one height z, the
// boxes in the way (those overlapping along x and z) block open ranges of
// y, and only the values between them are tried; the same across, for one y
// and z along x. Above the floor, where support is required, a height is
// worth a walk only at the top of some box, and a position only where the
// boxes with that top can carry enough of its base. What survives goes
// through the state's own feasibility test, which has the last word.

#include "engine/gap_search.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>
#include <span>

#include "engine/box_relations.h"

namespace boxvane::engine {
namespace {

namespace rel = relations;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kRatioSlack = 1e-6;
// How far a box may start outside a space that holds it less the tolerance:
// the tolerance and a little for rounding.
constexpr double kRoomMargin = kTolerance + 0.05;
// Up to this many spaces that could hold the box, the walk looks them up for
// each line.
constexpr std::size_t kMostRoomsLooked = 64;

void insertSorted(std::vector<double>& values, double v) {
  const auto at = std::lower_bound(values.begin(), values.end(), v);
  if (at == values.end() || *at != v) values.insert(at, v);
}

// The values at which a box of `extent` lies inside 0 .. wall: `faces` and
// the far-wall value.
void positionsAlong(const std::vector<double>& faces, double wall, double extent,
                    std::vector<double>& values) {
  values.clear();
  for (const double v : faces) {
    if (v >= -kTolerance && v + extent <= wall + kTolerance) values.push_back(v);
  }
  const double flush = wall - extent;
  if (flush >= -kTolerance) insertSorted(values, flush);

}

bool sameRule(const OrientationRule& a, const OrientationRule& b) {
  return a.maxPlaceVert == b.maxPlaceVert && a.maxPlaceDeep == b.maxPlaceDeep &&
         a.maxPlaceHorz == b.maxPlaceHorz && a.supportStackClass == b.supportStackClass;
}

}  // namespace

// A box as a layer's walks see it: its extent along x and y (each list
// holds only boxes that meet its height), smaller to move and to scan.
struct Footprint {
  double x = 0, y = 0, dx = 0, dy = 0;
};

// The placed boxes whose tops lie at z, sorted by their near x and near y
// faces (equal faces in the order stored), and how much of their tops the
// boxes standing at z leave uncovered (see GapLayers::coveredBy).
struct TopBoxes {
  std::size_t version = 0;  // boxes of the state taken in
  std::vector<Footprint> carriersByX, carriersByY;
  double carrierDeepest = 0, carrierWidest = 0;  // largest dx, dy among them
  std::vector<Footprint> standing;  // bottoms at z
  double exposed = 0;
};

struct BlockedRange {
  double lo, hi;  // an open range the box may not start in
  double end;     // where, along the walk's other axis, the box blocking it ends
};

// The lists one walk fills and drops; kept between walks so that their room
// is reused.
struct WalkBuffers {
  std::vector<double> zs, newX, newY, newTops;
  std::vector<BlockedRange> blocked, merged, covering;
  std::vector<Cuboid> roomsAtX, roomsByX;
};

// The placed boxes that meet the layer z .. z + dz, sorted likewise; the
// list by y is made only when a walk across asks for it.
struct LayerBoxes {
  double z = 0, dz = 0;
  std::size_t version = 0, versionY = 0;  // boxes of the state taken in
  std::vector<Footprint> byX, byY;
  double deepest = 0, widest = 0;
};

namespace {

bool nearXLess(const Cuboid& v, const Cuboid& e) { return v.x < e.x; }
bool nearYLess(const Cuboid& v, const Cuboid& e) { return v.y < e.y; }
bool footXLess(const Footprint& v, const Footprint& e) { return v.x < e.x; }
bool footYLess(const Footprint& v, const Footprint& e) { return v.y < e.y; }

Footprint footprintOf(const Cuboid& b) { return {b.x, b.y, b.dx, b.dy}; }

template <class Box>
void insertBy(std::vector<Box>& boxes, const Box& b, bool (*less)(const Box&, const Box&)) {
  boxes.insert(std::upper_bound(boxes.begin(), boxes.end(), b, less), b);
}

// The boxes of a list sorted by near x face that overlap x .. x + dx along x
// by more than the tolerance, given their largest dx.
template <class Visit>
void eachAlongX(const std::vector<Footprint>& byX, double deepest, double x, double dx, Visit visit) {
  const auto from = std::lower_bound(byX.begin(), byX.end(), x + kTolerance - deepest,
                                     [](const Footprint& b, double v) { return b.x < v; });
  for (auto it = from; it != byX.end() && it->x < x + dx - kTolerance; ++it) {
    if (rel::overlaps(x, dx, it->x, it->dx)) visit(*it);
  }
}
template <class Visit>
void eachAlongY(const std::vector<Footprint>& byY, double widest, double y, double dy, Visit visit) {
  const auto from = std::lower_bound(byY.begin(), byY.end(), y + kTolerance - widest,
                                     [](const Footprint& b, double v) { return b.y < v; });
  for (auto it = from; it != byY.end() && it->y < y + dy - kTolerance; ++it) {
    if (rel::overlaps(y, dy, it->y, it->dy)) visit(*it);
  }
}

}  // namespace

class GapLayers {
 public:
  WalkBuffers& buffers() { return buffers_; }

  const TopBoxes& topsAt(const PlacedGeometry& geometry, double z) {
    TopBoxes& tops = tops_[z];
    const std::span<const GeometryBox> boxes = geometry.boxes();
    const bool fresh = tops.version == 0;
    for (std::size_t i = tops.version; i < boxes.size(); ++i) {
      const Cuboid& b = boxes[i].space;
      const bool carrier = rel::near(b.z + b.dz, z), onTop = rel::near(b.z, z);
      if (!carrier && !onTop) continue;
      const Footprint f = footprintOf(b);
      if (carrier) {
        tops.exposed += f.dx * f.dy;
        if (!fresh) {
          for (const Footprint& standing : tops.standing) tops.exposed -= coveredBy(f, standing);
        }
        add(tops.carriersByX, f, footXLess, fresh);
        add(tops.carriersByY, f, footYLess, fresh);
        tops.carrierDeepest = std::max(tops.carrierDeepest, f.dx);
        tops.carrierWidest = std::max(tops.carrierWidest, f.dy);
      }
      if (onTop) {
        if (!fresh) {
          for (const Footprint& under : tops.carriersByX) tops.exposed -= coveredBy(under, f);
        }
        tops.standing.push_back(f);
      }
    }
    if (fresh) {
      std::stable_sort(tops.carriersByX.begin(), tops.carriersByX.end(), footXLess);
      std::stable_sort(tops.carriersByY.begin(), tops.carriersByY.end(), footYLess);
      // Each carrier and each box standing on it, once: only the carriers
      // that reach along x into the standing box's inner part cover any.
      const std::vector<Footprint>& byX = tops.carriersByX;
      for (const Footprint& standing : tops.standing) {
        // A little more than the inner part either side: the carriers
        // beyond cover nothing and take nothing off.
        auto it = std::lower_bound(byX.begin(), byX.end(), standing.x - tops.carrierDeepest,
                                   [](const Footprint& b, double v) { return b.x < v; });
        for (; it != byX.end() && it->x < standing.x + standing.dx; ++it) {
          tops.exposed -= coveredBy(*it, standing);
        }
      }
    }
    tops.version = boxes.size();
    return tops;
  }

  LayerBoxes& at(const PlacedGeometry& geometry, double z, double dz) {
    const std::span<const GeometryBox> boxes = geometry.boxes();
    takeIn(boxes);
    LayerBoxes& layer = layers_[{z, dz}];
    if (layer.version == 0) {
      // A new layer picks its boxes from the sorted list of all: in the
      // same order as a stable sort of its own.
      layer.z = z;
      layer.dz = dz;
      // Picked into a list kept for the purpose, then copied at its size.
      picked_.clear();
      for (const Cuboid& b : allByX_) {
        if (!rel::overlaps(z, dz, b.z, b.dz)) continue;
        picked_.push_back(footprintOf(b));
        layer.deepest = std::max(layer.deepest, b.dx);
        layer.widest = std::max(layer.widest, b.dy);
      }
      layer.byX.assign(picked_.begin(), picked_.end());
      layer.version = boxes.size();
    } else {
      refresh(geometry, layer);
    }
    return layer;
  }

  // Takes the boxes stored since into a layer made by `at`.
  static void refresh(const PlacedGeometry& geometry, LayerBoxes& layer) {
    const std::span<const GeometryBox> boxes = geometry.boxes();
    for (std::size_t i = layer.version; i < boxes.size(); ++i) {
      const Cuboid& b = boxes[i].space;
      if (!rel::overlaps(layer.z, layer.dz, b.z, b.dz)) continue;
      insertBy(layer.byX, footprintOf(b), footXLess);
      layer.deepest = std::max(layer.deepest, b.dx);
      layer.widest = std::max(layer.widest, b.dy);
    }
    layer.version = boxes.size();
  }

  // The layer's boxes sorted by near y face; `layer` is up to date (at).
  const std::vector<Footprint>& alongY(const PlacedGeometry& geometry, LayerBoxes& layer) {
    const std::span<const GeometryBox> boxes = geometry.boxes();
    if (layer.versionY == 0) {
      picked_.clear();
      for (const Cuboid& b : allByY_) {
        if (rel::overlaps(layer.z, layer.dz, b.z, b.dz)) picked_.push_back(footprintOf(b));
      }
      layer.byY.assign(picked_.begin(), picked_.end());
    } else {
      for (std::size_t i = layer.versionY; i < boxes.size(); ++i) {
        const Cuboid& b = boxes[i].space;
        if (rel::overlaps(layer.z, layer.dz, b.z, b.dz)) {
          insertBy(layer.byY, footprintOf(b), footYLess);
        }
      }
    }
    layer.versionY = boxes.size();
    return layer.byY;
  }

 private:
  // Every box of the state, sorted by near x and by near y face, equal
  // faces in the order stored.
  void takeIn(std::span<const GeometryBox> boxes) {
    if (allVersion_ == boxes.size()) return;
    const bool fresh = allVersion_ == 0;
    for (std::size_t i = allVersion_; i < boxes.size(); ++i) {
      add(allByX_, boxes[i].space, nearXLess, fresh);
      add(allByY_, boxes[i].space, nearYLess, fresh);
    }
    if (fresh) {
      std::stable_sort(allByX_.begin(), allByX_.end(), nearXLess);
      std::stable_sort(allByY_.begin(), allByY_.end(), nearYLess);
    }
    allVersion_ = boxes.size();
  }

  template <class Box>
  static void add(std::vector<Box>& list, const Box& b, bool (*less)(const Box&, const Box&),
                  bool fresh) {
    if (fresh) {
      list.push_back(b);
    } else {
      insertBy(list, b, less);
    }
  }

  // The part of a carrier's top under a box standing on it, less a band of
  // the tolerance all round: boxes standing side by side may overlap by the
  // tolerance, these inner parts never do, and a box placed on the carrier
  // never reaches into one (it overlaps the standing box by the tolerance
  // at most), so the carrier's top less these parts bounds what it carries.
  static double coveredBy(const Footprint& carrier, const Footprint& standing) {
    const double sx = rel::sharedLength(carrier.x, carrier.dx, standing.x + kTolerance,
                                        standing.dx - 2 * kTolerance);
    const double sy = rel::sharedLength(carrier.y, carrier.dy, standing.y + kTolerance,
                                        standing.dy - 2 * kTolerance);
    return sx > 0 && sy > 0 ? sx * sy : 0;
  }

  std::map<double, TopBoxes> tops_;
  std::map<std::pair<double, double>, LayerBoxes> layers_;
  std::size_t allVersion_ = 0;
  std::vector<Cuboid> allByX_, allByY_;
  std::vector<Footprint> picked_;  // a new layer's boxes
  WalkBuffers buffers_;
};

// One height z at which the box may stand, with the boxes of its layer.
struct Layer {
  double z = 0;
  bool built = false;              // looked at when first walked
  LayerBoxes* boxes = nullptr;     // where it can carry the box
  const TopBoxes* tops = nullptr;     // above the floor where support is required
  bool usable = false;
  // Depths x in [blockedFrom, blockedUntil) leave no width free: the boxes in
  // the way at blockedFrom stay in the way until the first of them ends.
  double blockedFrom = kInfinity, blockedUntil = -kInfinity;
  // Depths x from bareFrom on whose base x .. x + dx ends before
  // bareUntilStart (the near face of the next carrier) have too little
  // carrier under them: only carriers under the base at bareFrom can be,
  // and they could not hold enough of it before bareUntil.
  double bareFrom = kInfinity, bareUntilStart = -kInfinity;
  double bareUntil = kInfinity;  // and before this depth
};

// What the walks of one orientation of one cargo line know, kept from one
// search to the next: the values each coordinate may take and the heights
// with what was found out about them. Boxes stored since only block more,
// so what was found blocked stays blocked, as long as no new width comes
// in; a new box's top may carry more at its height, whose findings are
// dropped.
struct WalkState {
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t version = kNone;  // boxes of the state taken in; kNone: not made
  std::vector<double> xs, ys;
  std::vector<Layer> heights;
};

// The walk states of the cargo line searched last, one per orientation.
struct KeptWalks {
  std::size_t item = WalkState::kNone;
  std::array<WalkState, 6> states;
};

namespace {

// The positions of one orientation, walked in the policy's order.
class OrientationWalk {
 public:
  OrientationWalk(const ContainerPackState& state, const BoxType& box,
                  const UsableOrientation& orientation, const std::vector<double>& faceX,
                  const std::vector<double>& faceY, const std::vector<double>& faceZ,
                  const std::vector<std::size_t>& faceXFirst,
                  const std::vector<std::size_t>& faceYFirst, WalkState& kept,
                  const std::vector<Cuboid>* rooms, GapLayers& layers, double& bestScore,
                  std::optional<PlacementChoice>& best)
      : state_(state), layers_(layers), rooms_(rooms), roomsAtX_(layers.buffers().roomsAtX), box_(box), rule_(box.rules().rule(orientation.id)),
        orientation_(orientation), size_(orientation.size), bestScore_(bestScore), best_(best),
        xs_(kept.xs), ys_(kept.ys), heights_(kept.heights), blocked_(layers.buffers().blocked),
        merged_(layers.buffers().merged), covering_(layers.buffers().covering),
        buffers_(layers.buffers()), faceX_(faceX), faceY_(faceY), faceXFirst_(faceXFirst),
        faceYFirst_(faceYFirst) {
    const PackOptions& options = state.options();
    supportNeeded_ = options.enableSupportCheck() && options.minSupportRatio() > kRatioSlack;
    need_ = (options.minSupportRatio() - kRatioSlack) * size_.dx * size_.dy;
    byX_ = state.policy() == PlacementPolicy::backFirst;
    firstWins_ = state.policy() != PlacementPolicy::tightest;
    floorOnly_ = supportNeeded_ && rule_.maxPlaceVert <= 1;
    if (kept.version == WalkState::kNone) {
      make(faceZ);
    } else {
      takeIn(kept.version);
    }
    kept.version = state.geometry().boxes().size();
    if (rooms_ != nullptr && !rooms_->empty()) {
      roomFromX_ = roomFromZ_ = kInfinity;
      for (const Cuboid& r : *rooms_) {
        roomFromX_ = std::min(roomFromX_, r.x - kRoomMargin);
        roomFromZ_ = std::min(roomFromZ_, r.z - kRoomMargin);
      }
      // With many spaces, looking them up line by line costs more than the
      // lines it spares: only their least depth and height bound the walk.
      if (rooms_->size() > kMostRoomsLooked) rooms_ = nullptr;
    }
  }

  // The checks that do not depend on the position.
  bool possible() const {
    if (rule_.maxPlaceVert <= 0 || xs_.empty() || ys_.empty() || heights_.empty()) return false;
    const ContainerSpec& c = state_.container();
    if (state_.options().enableDoorCheck()) {
      if (c.doorWidthMm() > 0 && size_.dy > c.doorWidthMm() + kTolerance) return false;
      if (c.doorHeightMm() > 0 && size_.dz > c.doorHeightMm() + kTolerance) return false;
    }
    return true;
  }

  // Every position whose outer coordinate is at least `from`, in order,
  // until the first feasible one (for the policies that score by position)
  // or until none can beat the best.
  void walkFrom(double from) {
    if (byX_) {
      for (const double x : xs_) {
        if (x < from || x < roomFromX_) continue;
        if (x * 1e12 > bestScore_) return reached(x);
        // The spaces that reach depth x, looked up once for all heights:
        // the depths grow, so those begun are taken in by their start and
        // those ended are dropped.
        if (rooms_ != nullptr) {
          sweepRoomsTo(x);
          if (roomsAtX_.empty()) continue;
        }
        for (Layer& layer : heights_) {
          if (layer.built && (!layer.usable || knownEmpty(layer, x))) continue;
          if (rooms_ != nullptr && !roomAtHeight(layer.z)) continue;
          if (walkY(x, layer)) return;
        }
      }
      return;
    }
    for (Layer& layer : heights_) {
      if (layer.z < from || layer.z < roomFromZ_) continue;
      if (firstWins_ && layer.z * 1e12 > bestScore_) return reached(layer.z);
      if (!usable(layer)) continue;
      // The spaces that reach this height, by their start along x: a depth
      // has room when the furthest reach of those begun comes up to it.
      std::size_t begun = 0;
      double reach = -kInfinity;
      if (rooms_ != nullptr && !roomsAtHeightByDepth(layer.z)) continue;
      // The first depth with a feasible position holds this orientation's best.
      for (const double x : xs_) {
        if (knownEmpty(layer, x)) continue;
        if (rooms_ != nullptr && !roomAtDepth(x, begun, reach)) continue;
        if (walkY(x, layer)) return;
      }
    }
  }

  // The positions that use a face of a box stored at or after `since`, or
  // stand on one, before the outer coordinate `before`: the walk from
  // there that follows tries the rest.
  void walkNew(std::size_t since, double before) {
    const std::span<const GeometryBox> boxes = state_.geometry().boxes();
    const ContainerSpec& c = state_.container();
    std::vector<double>& newX = buffers_.newX;
    std::vector<double>& newY = buffers_.newY;
    std::vector<double>& newTops = buffers_.newTops;
    newX.clear();
    newY.clear();
    newTops.clear();
    // A face some box stored before already had gave its positions then:
    // only what stands on the new boxes can have come free there.
    const auto isNew = [&](const std::vector<double>& faces, const std::vector<std::size_t>& first,
                           double v) {
      const auto at = std::lower_bound(faces.begin(), faces.end(), v);
      return first[static_cast<std::size_t>(at - faces.begin())] >= since;
    };
    for (std::size_t i = since; i < boxes.size(); ++i) {
      const Cuboid& b = boxes[i].space;
      const double x = b.x + b.dx, y = b.y + b.dy;
      if (x >= -kTolerance && x + size_.dx <= c.innerLengthMm() + kTolerance &&
          isNew(faceX_, faceXFirst_, x)) {
        newX.push_back(x);
      }
      if (y >= -kTolerance && y + size_.dy <= c.innerWidthMm() + kTolerance &&
          isNew(faceY_, faceYFirst_, y)) {
        newY.push_back(y);
      }
      newTops.push_back(b.z + b.dz);
    }
    for (auto* values : {&newX, &newY, &newTops}) {
      std::sort(values->begin(), values->end());
      values->erase(std::unique(values->begin(), values->end()), values->end());
    }
    // Along x the outer coordinate is the depth; otherwise the height.
    const double depthBefore = byX_ ? before : kInfinity;
    const auto below = [&](const Layer& layer) {
      return (byX_ || layer.z < before) && layer.z >= roomFromZ_;
    };
    for (const double x : newX) {
      if (x >= depthBefore) break;
      if (x < roomFromX_) continue;
      if (rooms_ != nullptr) {
        roomsReaching(x, [&](const Cuboid& r) { return within(x, r.x, r.dx, size_.dx); });
        if (roomsAtX_.empty()) continue;
      }
      for (Layer& layer : heights_) {
        if (!below(layer) || (rooms_ != nullptr && !roomAtHeight(layer.z))) continue;
        walkY(x, layer);
      }
    }
    for (Layer& layer : heights_) {
      if (!below(layer)) continue;
      // Only a height at the top of a new box has new places to stand on;
      // the others are left unbuilt.
      const bool onNew = std::any_of(newTops.begin(), newTops.end(),
                                     [&](double top) { return rel::near(top, layer.z); });
      if (!onNew || !usable(layer)) continue;
      // Where support counts, only a base over one of the new boxes there
      // has more of it than before.
      const bool anyDepth = !supported(layer);
      // The spaces that reach this height, by their start along x; a depth
      // has room when the furthest reach of those begun comes up to it.
      std::size_t begun = 0;
      double reach = -kInfinity;
      if (rooms_ != nullptr && !roomsAtHeightByDepth(layer.z)) continue;
      for (const double x : xs_) {
        if (x >= depthBefore) break;
        if (x < roomFromX_) continue;
        if (rooms_ != nullptr && !roomAtDepth(x, begun, reach)) continue;
        const bool overNew =
            anyDepth || std::any_of(boxes.begin() + static_cast<std::ptrdiff_t>(since), boxes.end(),
                                    [&](const GeometryBox& g) {
                                      const Cuboid& b = g.space;
                                      return rel::near(b.z + b.dz, layer.z) && x < b.x + b.dx &&
                                             x + size_.dx > b.x;
                                    });
        if (overNew) walkY(x, layer);
      }
    }
    for (const double y : newY) {
      if (rooms_ != nullptr) {
        roomsReaching(y, [&](const Cuboid& r) { return within(y, r.y, r.dy, size_.dy); });
        if (roomsAtX_.empty()) continue;
      }
      for (Layer& layer : heights_) {
        if (!below(layer) || (rooms_ != nullptr && !roomAtHeight(layer.z))) continue;
        walkX(y, layer, depthBefore);
      }
    }
    sweptUntil_ = kNoSweep;  // the sweep's list is spent
  }

  // Every position before this outer coordinate was tried and found
  // infeasible (or is no better than the best, which no memory may keep).
  double frontier() const { return frontier_; }

 private:
  void reached(double outer) { frontier_ = std::min(frontier_, outer); }

  bool usable(Layer& layer) {
    if (!layer.built) build(layer);
    return layer.usable;
  }

  // Made from the faces of every box.
  void make(const std::vector<double>& faceZ) {
    const ContainerSpec& c = state_.container();
    positionsAlong(faceX_, c.innerLengthMm(), size_.dx, xs_);
    positionsAlong(faceY_, c.innerWidthMm(), size_.dy, ys_);
    std::vector<double>& zs = buffers_.zs;
    positionsAlong(faceZ, c.innerHeightMm(), size_.dz, zs);
    heights_.clear();
    for (const double z : zs) {
      if (z > kTolerance && floorOnly_) break;
      Layer layer;
      layer.z = z;
      heights_.push_back(layer);
    }
  }

  // Brought up to date with the boxes stored from `since` on: their faces
  // join the values (as `make` would have them), the heights their tops
  // reach are looked at afresh, and a new width drops every finding of
  // blocked depths, which held for the widths then known.
  void takeIn(std::size_t since) {
    const std::span<const GeometryBox> boxes = state_.geometry().boxes();
    const ContainerSpec& c = state_.container();
    const auto fits = [](double v, double extent, double wall) {
      return v >= -kTolerance && v + extent <= wall + kTolerance;
    };
    bool newWidth = false;
    for (std::size_t i = since; i < boxes.size(); ++i) {
      const Cuboid& b = boxes[i].space;
      const double x = b.x + b.dx, y = b.y + b.dy, top = b.z + b.dz;
      if (fits(x, size_.dx, c.innerLengthMm())) insertSorted(xs_, x);
      if (fits(y, size_.dy, c.innerWidthMm())) {
        const auto at = std::lower_bound(ys_.begin(), ys_.end(), y);
        if (at == ys_.end() || *at != y) {
          ys_.insert(at, y);
          newWidth = true;
        }
      }
      if (fits(top, size_.dz, c.innerHeightMm()) && !(top > kTolerance && floorOnly_)) {
        const auto at = std::lower_bound(heights_.begin(), heights_.end(), top,
                                         [](const Layer& l, double z) { return l.z < z; });
        if (at == heights_.end() || at->z != top) {
          Layer layer;
          layer.z = top;
          heights_.insert(at, layer);
        }
      }
      // The heights the new top may carry at.
      for (auto it = std::lower_bound(heights_.begin(), heights_.end(), top - kTolerance,
                                      [](const Layer& l, double z) { return l.z < z; });
           it != heights_.end() && rel::near(top, it->z); ++it) {
        it->built = false;
        it->bareFrom = kInfinity;
        it->bareUntilStart = -kInfinity;
      }
    }
    for (Layer& layer : heights_) {
      if (newWidth) {
        layer.blockedFrom = kInfinity;
        layer.blockedUntil = -kInfinity;
      }
      if (layer.built && layer.usable) GapLayers::refresh(state_.geometry(), *layer.boxes);
    }
  }
  double outerOf(const Point3& at) const { return byX_ ? at.x : at.z; }

  // Whether the empty room, where known, leaves the box a place at height z
  // on the line walked: the box less the tolerance lies inside one of the
  // spaces found reaching the line.
  bool roomAtHeight(double z) const {
    return std::any_of(roomsAtX_.begin(), roomsAtX_.end(),
                       [&](const Cuboid& r) { return within(z, r.z, r.dz, size_.dz); });
  }
  // The spaces that reach height z, by their start along x, into roomsAtX_;
  // false when there are none.
  bool roomsAtHeightByDepth(double z) {
    roomsReaching(z, [&](const Cuboid& r) { return within(z, r.z, r.dz, size_.dz); });
    if (roomsAtX_.empty()) return false;
    std::sort(roomsAtX_.begin(), roomsAtX_.end(),
              [](const Cuboid& a, const Cuboid& b) { return a.x < b.x; });
    return true;
  }
  // Whether depth x has room at the height roomsAtHeightByDepth took: the
  // furthest reach of the spaces begun by x comes up to it. Depths come in
  // increasing order; `begun` and `reach` carry from one to the next.
  bool roomAtDepth(double x, std::size_t& begun, double& reach) const {
    for (; begun < roomsAtX_.size() && roomsAtX_[begun].x - kRoomMargin <= x; ++begun) {
      const Cuboid& r = roomsAtX_[begun];
      reach = std::max(reach, r.x + r.dx - size_.dx + kRoomMargin);
    }
    return reach >= x;
  }
  // The spaces that `reaches` takes, into roomsAtX_.
  template <class Reaches>
  void roomsReaching(double, Reaches reaches) {
    roomsAtX_.clear();
    for (const Cuboid& r : *rooms_) {
      if (reaches(r)) roomsAtX_.push_back(r);
    }
    sweptUntil_ = kNoSweep;
  }
  // roomsAtX_ brought to the spaces that reach depth x, x at least the depth
  // of the last call since the walk began.
  void sweepRoomsTo(double x) {
    std::vector<Cuboid>& byStart = buffers_.roomsByX;
    if (sweptUntil_ == kNoSweep) {
      if (!sorted_) {
        byStart.assign(rooms_->begin(), rooms_->end());
        std::sort(byStart.begin(), byStart.end(),
                  [](const Cuboid& a, const Cuboid& b) { return a.x < b.x; });
        sorted_ = true;
      }
      roomsAtX_.clear();
      sweptUntil_ = 0;
    }
    while (sweptUntil_ < byStart.size() && byStart[sweptUntil_].x - kRoomMargin <= x) {
      roomsAtX_.push_back(byStart[sweptUntil_++]);
    }
    std::erase_if(roomsAtX_, [&](const Cuboid& r) { return !within(x, r.x, r.dx, size_.dx); });
  }
  static bool within(double v, double lo, double extent, double own) {
    return v >= lo - kRoomMargin && v <= lo + extent - own + kRoomMargin;
  }

  void build(Layer& layer) {
    layer.built = true;
    layer.usable = false;
    if (layer.z > kTolerance && supportNeeded_) {
      layer.tops = &layers_.topsAt(state_.geometry(), layer.z);
      // The most the carriers could hold of the base; where boxes stand on
      // them the base can only reach in by the tolerance, along its edges.
      double most = 0;
      for (const Footprint& b : layer.tops->carriersByX) {
        most += std::min(b.dx, size_.dx) * std::min(b.dy, size_.dy);
        if (most >= need_) break;
      }
      if (most < need_ || layer.tops->exposed + 2 * (size_.dx + size_.dy) < need_) return;
    }
    layer.boxes = &layers_.at(state_.geometry(), layer.z, size_.dz);
    layer.usable = true;
  }

  bool supported(const Layer& layer) const { return layer.z > kTolerance && supportNeeded_; }

  // Whether the carriers could hold enough of a base at depth x (any y).
  // Where the carriers under the base could not hold enough of it even
  // whole, notes how far along x that stays so.
  bool carriedAlongX(Layer& layer, double x) const {
    const std::vector<Footprint>& byX = layer.tops->carriersByX;
    const double reach = x + size_.dx - kTolerance;
    auto it = std::lower_bound(byX.begin(), byX.end(), x + kTolerance - layer.tops->carrierDeepest,
                               [](const Footprint& b, double v) { return b.x < v; });
    double most = 0;
    // Bounds on what a base at a later depth could get, until the next
    // carrier comes under it (only these carriers can be under it then):
    // a carrier begun by x gives no more than now, one begun after gives
    // at most its whole length, and at most one more unit of length per
    // unit of depth walked on.
    double whole = 0, slope = 0;
    for (; it != byX.end() && it->x < reach; ++it) {
      if (!rel::overlaps(x, size_.dx, it->x, it->dx)) continue;
      const double across = std::min(it->dy, size_.dy);
      const double shared = rel::sharedLength(x, size_.dx, it->x, it->dx) * across;
      most += shared;
      if (it->x > x) {
        whole += std::min(it->dx, size_.dx) * across;
        slope += across;
      } else {
        whole += shared;
      }
    }
    // Kept clear of rounding: the sums above may differ from those at a
    // later depth in their last bits.
    const double short_ = need_ * (1 - 1e-9);
    if (whole * (1 + 1e-9) < short_ || (slope > 0 && most * (1 + 1e-9) < short_)) {
      layer.bareFrom = x;
      layer.bareUntilStart = it == byX.end() ? kInfinity : it->x;
      layer.bareUntil = whole * (1 + 1e-9) < short_
                            ? kInfinity
                            : x + (short_ - most * (1 + 1e-9)) / slope * (1 - 1e-9);
    }
    return most >= need_;
    return most >= need_;
  }

  // Whether depth x is known to hold no position of this layer.
  bool knownEmpty(const Layer& layer, double x) const {
    return (x >= layer.blockedFrom && x < layer.blockedUntil) ||
           (x >= layer.bareFrom && x < layer.bareUntil &&
            x + size_.dx - kTolerance <= layer.bareUntilStart);
  }
  bool carriedAlongY(const Layer& layer, double y) const {
    double most = 0;
    eachAlongY(layer.tops->carriersByY, layer.tops->carrierWidest, y, size_.dy,
               [&](const Footprint& b) {
                 most += rel::sharedLength(y, size_.dy, b.y, b.dy) * std::min(b.dx, size_.dx);
               });
    return most >= need_;
  }
  bool carriedAt(const Layer& layer, double x, double y) const {
    double area = 0;
    eachAlongX(layer.tops->carriersByX, layer.tops->carrierDeepest, x, size_.dx,
               [&](const Footprint& b) {
                 const double sy = rel::sharedLength(y, size_.dy, b.y, b.dy);
                 if (sy > kTolerance) area += rel::sharedLength(x, size_.dx, b.x, b.dx) * sy;
               });
    return area >= need_;
  }

  // The merged open ranges along one axis that the boxes in the way block,
  // from boxes sorted by their near face on the other axis.
  template <class NearOther, class OtherExtent, class Own, class OwnExtent>
  void blockedRanges(const std::vector<Footprint>& sorted, double longest, double at,
                     double atExtent, double ownExtent, NearOther nearOther,
                     OtherExtent otherExtent, Own own, OwnExtent ownExtentOf) {
    blocked_.clear();
    const auto from = std::lower_bound(sorted.begin(), sorted.end(), at + kTolerance - longest,
                                       [&](const Footprint& b, double v) { return nearOther(b) < v; });
    for (auto it = from; it != sorted.end() && nearOther(*it) < at + atExtent - kTolerance; ++it) {
      const Footprint& b = *it;
      if (!rel::overlaps(at, atExtent, nearOther(b), otherExtent(b))) continue;
      blocked_.push_back({own(b) - ownExtent + kTolerance, own(b) + ownExtentOf(b) - kTolerance,
                          nearOther(b) + otherExtent(b) - kTolerance});
    }
    std::sort(blocked_.begin(), blocked_.end(),
              [](const BlockedRange& a, const BlockedRange& b) { return a.lo < b.lo; });
    merged_.clear();
    for (const BlockedRange& r : blocked_) {
      // Touching ranges leave their shared end free.
      if (!merged_.empty() && r.lo < merged_.back().hi) {
        merged_.back().hi = std::max(merged_.back().hi, r.hi);
      } else {
        merged_.push_back(r);
      }
    }
  }

  // With every one of `values` inside a blocked range: how far along the
  // other axis they all stay blocked, the boxes in the way now staying in
  // the way up to their ends (boxes coming into the way only block more).
  // For each value the box covering it that ends last counts; the first
  // value to come free ends it.
  double stillBlockedUntil(const std::vector<double>& values) {
    double until = kInfinity;
    std::size_t next = 0;  // blocked_ is sorted by lo
    // The ranges begun before the value that still reach it, from `head` on,
    // less those another of them outlasts both along the walk and across:
    // sorted by hi, their ends then fall, and the first one ends last.
    covering_.clear();
    std::size_t head = 0;
    const std::size_t count = values.size();
    for (std::size_t i = 0; i < count;) {
      const double v = values[i];
      while (next < blocked_.size() && blocked_[next].lo < v) keepCovering(blocked_[next++], head);
      // A range that no longer reaches v can never cover a later value.
      while (head < covering_.size() && covering_[head].hi <= v) ++head;
      if (head == covering_.size()) return -kInfinity;  // not blocked after all
      const BlockedRange& top = covering_[head];
      until = std::min(until, top.end);
      // The values below the end of the range on top and the start of the
      // next range have the same range on top: they add nothing.
      double same = top.hi;
      if (next < blocked_.size()) same = std::min(same, blocked_[next].lo);
      i = firstFrom(values, i + 1, same);
    }
    return until;
  }

  // Adds `r` to the covering ranges from `head` on unless one of them
  // reaches as far and ends as late, dropping those it does so for.
  void keepCovering(const BlockedRange& r, std::size_t head) {
    const auto first = covering_.begin() + static_cast<std::ptrdiff_t>(head);
    auto at = std::lower_bound(first, covering_.end(), r.hi,
                               [](const BlockedRange& c, double hi) { return c.hi < hi; });
    if (at != covering_.end() && at->end >= r.end) return;
    auto from = at;
    while (from != first && (from - 1)->end <= r.end) --from;
    if (at != covering_.end() && at->hi == r.hi) ++at;  // ends earlier, reaches as far
    if (from == at) {
      covering_.insert(at, r);
    } else {
      *from = r;
      covering_.erase(from + 1, at);
    }
  }

  // The first index from `i` on whose value is not below `bound`: a few
  // steps one by one, then halving.
  static std::size_t firstFrom(const std::vector<double>& values, std::size_t i, double bound) {
    const std::size_t count = values.size();
    for (int step = 0; step < 8; ++step, ++i) {
      if (i >= count || !(values[i] < bound)) return i;
    }
    return static_cast<std::size_t>(
        std::lower_bound(values.begin() + static_cast<std::ptrdiff_t>(i), values.end(), bound) -
        values.begin());
  }

  // Walks `values` skipping those inside the merged ranges; `visit` returns
  // true to end the walk.
  template <class Visit>
  bool walkFree(const std::vector<double>& values, Visit visit) {
    visited_ = false;
    std::size_t next = 0;
    for (auto it = values.begin(); it != values.end(); ++it) {
      const double v = *it;
      while (next < merged_.size() && merged_[next].hi <= v) ++next;
      if (next < merged_.size() && merged_[next].lo < v) {
        it = std::lower_bound(it, values.end(), merged_[next].hi) - 1;
        continue;
      }
      visited_ = true;
      if (visit(v)) return true;
    }
    return false;
  }

  // What testing one position of a line tells the walk.
  enum class Seen { goOn, feasible, nothingBetter };

  Seen consider(const Point3& at) {
    if (firstWins_) {
      const double score = state_.policy() == PlacementPolicy::backFirst
                               ? at.x * 1e12 + at.z * 1e6 + at.y
                               : at.z * 1e12 + at.x * 1e6 + at.y;
      if (!(score < bestScore_)) {
        reached(outerOf(at));
        return Seen::nothingBetter;  // the rest of the line scores higher still
      }
      const PlacementCheck check = state_.check(box_, rule_, at, size_);
      if (!check.ok) return Seen::goOn;
      take(at, check, score);
      reached(outerOf(at));
      return Seen::feasible;
    }
    const PlacementCheck check = state_.check(box_, rule_, at, size_);
    if (!check.ok) return Seen::goOn;
    const double score = -state_.contactArea(at, size_);
    if (score < bestScore_) take(at, check, score);
    return Seen::goOn;
  }

  void take(const Point3& at, const PlacementCheck& check, double score) {
    bestScore_ = score;
    best_ = PlacementChoice{makePlacedBox(box_, orientation_.id, size_, at, check,
                                          static_cast<int>(state_.placedCount()) + 1),
                            supportClassOf(box_, orientation_.id)};
  }

  // Along y at depth x, where the empty room, if known, was found to leave
  // the box a place; true when a feasible position ended the walk.
  bool walkY(double x, Layer& layer) {
    if (layer.built && (!layer.usable || knownEmpty(layer, x))) return false;
    if (!usable(layer)) return false;
    const bool carried = supported(layer);
    if (knownEmpty(layer, x)) return false;
    if (carried && !carriedAlongX(layer, x)) return false;
    blockedRanges(
        layer.boxes->byX, layer.boxes->deepest, x, size_.dx, size_.dy,
        [](const Footprint& b) { return b.x; }, [](const Footprint& b) { return b.dx; },
        [](const Footprint& b) { return b.y; }, [](const Footprint& b) { return b.dy; });
    bool feasible = false;
    walkFree(ys_, [&](double y) {
      if (carried && !carriedAt(layer, x, y)) return false;
      const Seen seen = consider(Point3{x, y, layer.z});
      feasible = seen == Seen::feasible;
      return seen != Seen::goOn;
    });
    if (!visited_) {
      layer.blockedFrom = x;
      layer.blockedUntil = stillBlockedUntil(ys_);
    }
    return feasible;
  }

  // Along x at width y, the depths before `before`.
  void walkX(double y, Layer& layer, double before) {
    if (!usable(layer)) return;
    const bool carried = supported(layer);
    if (carried && !carriedAlongY(layer, y)) return;
    blockedRanges(
        layers_.alongY(state_.geometry(), *layer.boxes), layer.boxes->widest, y, size_.dy,
        size_.dx, [](const Footprint& b) { return b.y; }, [](const Footprint& b) { return b.dy; },
        [](const Footprint& b) { return b.x; }, [](const Footprint& b) { return b.dx; });
    walkFree(xs_, [&](double x) {
      if (x >= before) return true;
      if (carried && !carriedAt(layer, x, y)) return false;
      return consider(Point3{x, y, layer.z}) != Seen::goOn;
    });
  }

  const ContainerPackState& state_;
  GapLayers& layers_;
  const std::vector<Cuboid>* rooms_;  // the spaces that could hold the box; null: not known
  double roomFromX_ = -kInfinity, roomFromZ_ = -kInfinity;  // their least x and z
  std::vector<Cuboid>& roomsAtX_;  // those that reach the line walked
  // How many of the spaces by start the sweep of roomsAtX_ took in;
  // kNoSweep: roomsAtX_ holds another list.
  static constexpr std::size_t kNoSweep = static_cast<std::size_t>(-1);
  std::size_t sweptUntil_ = kNoSweep;
  bool sorted_ = false;  // buffers_.roomsByX holds this walk's spaces by start
  const BoxType& box_;
  const OrientationRule& rule_;
  UsableOrientation orientation_;
  OrientedSize size_;
  double& bestScore_;
  std::optional<PlacementChoice>& best_;
  bool supportNeeded_ = false;
  double need_ = 0;
  bool byX_ = true;
  bool firstWins_ = true;
  double frontier_ = kInfinity;
  bool floorOnly_ = false;  // the box may stand on the floor only
  std::vector<double>& xs_;
  std::vector<double>& ys_;
  std::vector<Layer>& heights_;
  std::vector<BlockedRange>& blocked_;
  std::vector<BlockedRange>& merged_;
  std::vector<BlockedRange>& covering_;
  WalkBuffers& buffers_;
  const std::vector<double>& faceX_;
  const std::vector<double>& faceY_;
  const std::vector<std::size_t>& faceXFirst_;  // the first box with each face
  const std::vector<std::size_t>& faceYFirst_;
  bool visited_ = false;         // the last walk found a value free
};

}  // namespace

GapFinder::GapFinder(std::size_t itemCount)
    : memos_(itemCount), layers_(std::make_unique<GapLayers>()),
      kept_(std::make_unique<KeptWalks>()) {}

GapFinder::~GapFinder() = default;

void GapFinder::refreshFaces(const ContainerPackState& state) {
  const std::span<const GeometryBox> boxes = state.geometry().boxes();
  std::size_t from = facesVersion_;
  if (from == static_cast<std::size_t>(-1) || from > boxes.size()) {
    faceX_ = {0};
    faceY_ = {0};
    faceZ_ = {0};
    faceXFirst_ = {0};
    faceYFirst_ = {0};
    from = 0;
  }
  // Each face once, with the first box that has it.
  const auto insert = [](std::vector<double>& values, std::vector<std::size_t>& first, double v,
                         std::size_t box) {
    const auto at = std::lower_bound(values.begin(), values.end(), v);
    if (at != values.end() && *at == v) return;
    first.insert(first.begin() + (at - values.begin()), box);
    values.insert(at, v);
  };
  for (std::size_t i = from; i < boxes.size(); ++i) {
    const Cuboid& b = boxes[i].space;
    insert(faceX_, faceXFirst_, b.x + b.dx, i);
    insert(faceY_, faceYFirst_, b.y + b.dy, i);
    insertSorted(faceZ_, b.z + b.dz);
  }
  facesVersion_ = boxes.size();
}

std::optional<PlacementChoice> GapFinder::best(const ContainerPackState& state, std::size_t item,
                                               const BoxType& box, const EmptySpaces* room) {
  const PackOptions& options = state.options();
  const double payload = state.container().maxPayloadKg();
  if (options.enableWeightCheck() && payload > 0 &&
      state.loadedKg() + box.grossWeightKg() > payload + kTolerance) {
    return std::nullopt;
  }
  refreshFaces(state);
  if (kept_->item != item) {
    kept_->item = item;
    for (WalkState& walk : kept_->states) walk.version = WalkState::kNone;
  }
  const bool remembers = state.policy() != PlacementPolicy::tightest && item < memos_.size();
  const std::size_t version = state.placedCount();
  const UsableOrientationSet usable(box, options.marginMm());
  double bestScore = kInfinity;
  std::optional<PlacementChoice> best;
  for (const UsableOrientation* o = usable.begin(); o != usable.end(); ++o) {
    // An earlier orientation of the same extent and rule is walked already.
    const bool seen = std::any_of(usable.begin(), o, [&](const UsableOrientation& e) {
      return e.size == o->size && sameRule(box.rules().rule(e.id), box.rules().rule(o->id));
    });
    if (seen) continue;
    Memo* memo = remembers ? &memos_[item][static_cast<std::size_t>(o->id)] : nullptr;
    const bool bounded = room != nullptr && room->spacesFor(o->size, rooms_);
    if (bounded && rooms_.empty()) {
      // No space holds it: no position is feasible.
      if (memo != nullptr) *memo = Memo{true, version, kInfinity};
      continue;
    }
    OrientationWalk walk(state, box, *o, faceX_, faceY_, faceZ_, faceXFirst_, faceYFirst_,
                         kept_->states[static_cast<std::size_t>(o->id)],
                         bounded ? &rooms_ : nullptr, *layers_, bestScore, best);
    if (!walk.possible()) continue;
    if (memo != nullptr && memo->known && memo->version <= version) {
      walk.walkNew(memo->version, memo->frontier);
      walk.walkFrom(memo->frontier);
    } else {
      walk.walkFrom(-kInfinity);
    }
    if (memo != nullptr) *memo = Memo{true, version, walk.frontier()};
  }
  return best;
}

std::optional<PlacementChoice> GapFinder::bestAtRoomCorners(const ContainerPackState& state,
                                                            const BoxType& box,
                                                            const EmptySpaces& room) {
  const PackOptions& options = state.options();
  const double payload = state.container().maxPayloadKg();
  if (options.enableWeightCheck() && payload > 0 &&
      state.loadedKg() + box.grossWeightKg() > payload + kTolerance) {
    return std::nullopt;
  }
  const PlacementPolicy policy = state.policy();
  const bool byPosition = policy != PlacementPolicy::tightest;
  const UsableOrientationSet usable(box, options.marginMm());
  // The boxes by the height of their tops, for the tops under a space's floor.
  const std::span<const GeometryBox> boxes = state.geometry().boxes();
  std::vector<std::pair<double, std::size_t>> byTop;
  byTop.reserve(boxes.size());
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    byTop.emplace_back(boxes[i].space.z + boxes[i].space.dz, i);
  }
  std::sort(byTop.begin(), byTop.end());
  std::vector<Cuboid> spaces;
  std::vector<double> xs, ys;
  const auto keepWithin = [](std::vector<double>& values, double lo, double hi) {
    std::erase_if(values, [&](double v) { return v < lo - kTolerance || v > hi + kTolerance; });
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
  };
  double bestScore = kInfinity;
  std::optional<PlacementChoice> best;
  for (const UsableOrientation* o = usable.begin(); o != usable.end(); ++o) {
    const OrientationRule& rule = box.rules().rule(o->id);
    const OrientedSize& size = o->size;
    if (rule.maxPlaceVert <= 0 || !room.spacesFor(size, spaces)) continue;
    for (const Cuboid& s : spaces) {
      xs = {s.x, s.x + s.dx - size.dx};
      ys = {s.y, s.y + s.dy - size.dy};
      if (s.z > kTolerance) {
        // Flush with a face of a top the floor lies on, the box stands on
        // as much of that top as it can.
        const auto from = std::lower_bound(byTop.begin(), byTop.end(),
                                           std::make_pair(s.z - kTolerance, std::size_t{0}));
        for (auto it = from; it != byTop.end() && it->first <= s.z + kTolerance; ++it) {
          const Cuboid& b = boxes[it->second].space;
          if (b.x >= s.x + s.dx || b.x + b.dx <= s.x || b.y >= s.y + s.dy || b.y + b.dy <= s.y) {
            continue;
          }
          xs.insert(xs.end(), {b.x, b.x + b.dx - size.dx});
          ys.insert(ys.end(), {b.y, b.y + b.dy - size.dy});
        }
      }
      keepWithin(xs, s.x, s.x + s.dx - size.dx);
      keepWithin(ys, s.y, s.y + s.dy - size.dy);
      for (const double x : xs) {
        for (const double y : ys) {
          const Point3 at{x, y, s.z};
          double score = 0;
          if (policy == PlacementPolicy::backFirst) {
            score = at.x * 1e12 + at.z * 1e6 + at.y;
          } else if (byPosition) {
            score = at.z * 1e12 + at.x * 1e6 + at.y;
          }
          if (byPosition && !(score < bestScore)) continue;
          const PlacementCheck check = state.check(box, rule, at, size);
          if (!check.ok) continue;
          if (!byPosition) score = -state.contactArea(at, size);
          if (!(score < bestScore)) continue;
          bestScore = score;
          best = PlacementChoice{makePlacedBox(box, o->id, size, at, check,
                                               static_cast<int>(state.placedCount()) + 1),
                                 supportClassOf(box, o->id)};
        }
      }
    }
  }
  return best;
}

std::optional<PlacementChoice> GapFinder::bestFromScratch(const ContainerPackState& state,
                                                          const BoxType& box) {
  GapFinder finder(0);
  return finder.best(state, 0, box);
}

}  // namespace boxvane::engine
