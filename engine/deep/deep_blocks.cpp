#include "engine/deep/deep_blocks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include "engine/container_pack_state.h"
#include "engine/orientations.h"

namespace boxvane::engine::deep {
namespace {

constexpr double kFill = 0.98;
// Simple blocks (the largest) that general blocks are made of, and the pairs
// of them looked at: they bound the set-up of a search over many cargo lines
// or large counts.
constexpr std::size_t kMaxParts = 1500;
constexpr std::size_t kMaxPartPairs = 2'000'000;
// Simple blocks (the largest) that blocks of three parts are made of.
constexpr std::size_t kMaxTripleParts = 600;

bool passesDoor(const ContainerSpec& c, const PackOptions& o, const OrientedSize& s) {
  if (!o.enableDoorCheck()) return true;
  if (c.doorWidthMm() > 0 && s.dy > c.doorWidthMm() + kTolerance) return false;
  if (c.doorHeightMm() > 0 && s.dz > c.doorHeightMm() + kTolerance) return false;
  return true;
}

int fitCount(double room, double size) {
  const double n = std::floor((room + kTolerance) / size);
  return n < 1 ? 0 : static_cast<int>(std::min(n, 1e6));
}

// Rounded to 0.1 mm, so blocks that differ only in rounding count as one.
long long key(double v) { return std::llround(v * 10); }

// What the pairing of two blocks looks at first, packed close together: the
// loops over pairs read it for every pair, and most pairs fail on it.
struct PartShape {
  double dx, dy, dz, boxVolume;
  bool flatTop;
};

PartShape shapeOf(const Block& b) { return PartShape{b.dx, b.dy, b.dz, b.boxVolume, b.flatTop}; }

// The bounding box of q beside p along `axis` when it fits the container
// and the pair fills it well enough; the upper part of a stack stands wholly
// on the lower one's flat top.
bool pairShape(const PartShape& p, const PartShape& q, int axis, double L, double W, double H,
               double& dx, double& dy, double& dz) {
  if (axis == 0) {
    dx = p.dx + q.dx;
    dy = std::max(p.dy, q.dy);
    dz = std::max(p.dz, q.dz);
  } else if (axis == 1) {
    dx = std::max(p.dx, q.dx);
    dy = p.dy + q.dy;
    dz = std::max(p.dz, q.dz);
  } else {
    if (!p.flatTop || q.dx > p.dx + kTolerance || q.dy > p.dy + kTolerance) return false;
    dx = p.dx;
    dy = p.dy;
    dz = p.dz + q.dz;
  }
  if (dx > L + kTolerance || dy > W + kTolerance || dz > H + kTolerance) return false;
  return !(p.boxVolume + q.boxVolume < kFill * dx * dy * dz);
}

// Two blocks of at most two lines together, the second beside the first
// along `axis`, when the pair fills its bounding box well enough and the
// rules that hold within whole rows and stacks allow it.
struct Combiner {
  std::span<const PlanItem> items;
  std::span<const std::int64_t> counts;
  const PackOptions& options;
  double L, W, H, payload;

  std::optional<Block> operator()(const std::vector<Block>& parts, std::size_t a, std::size_t b,
                                  int axis) const {
    const Block& p = parts[a];
    const Block& q = parts[b];
    // At most two lines, each within its count.
    std::size_t lines[2] = {p.itemA, 0};
    std::int64_t taken[2] = {p.countA, 0};
    int n = 1;
    auto add = [&](std::size_t item, std::int64_t count) {
      if (count <= 0) return true;
      for (int k = 0; k < n; ++k) {
        if (lines[k] == item) {
          taken[k] += count;
          return true;
        }
      }
      if (n == 2) return false;
      lines[n] = item;
      taken[n++] = count;
      return true;
    };
    if (!add(p.itemB, p.countB) || !add(q.itemA, q.countA) || !add(q.itemB, q.countB)) {
      return std::nullopt;
    }
    for (int k = 0; k < n; ++k) {
      if (taken[k] > counts[lines[k]]) return std::nullopt;
    }
    const double boxVolume = p.boxVolume + q.boxVolume;
    // The size and the fill before the rules of the boxes are looked up.
    double dx = 0, dy = 0, dz = 0;
    if (!pairShape(shapeOf(p), shapeOf(q), axis, L, W, H, dx, dy, dz)) return std::nullopt;
    const double weightKg = p.weightKg + q.weightKg;
    if (payload > 0 && weightKg > payload + kTolerance) return std::nullopt;
    // Rows and stacks of one box type running on through both parts; the
    // box-by-box test decides for the parts that are general blocks.
    if (p.simple && q.simple) {
      const BoxType& upper = items[q.itemA].box();
      const OrientationRule& rule = upper.rules().rule(q.orientation);
      if (axis == 0) {
        if (p.nx + q.nx > rule.maxPlaceDeep) return std::nullopt;
      } else if (axis == 1) {
        if (p.ny + q.ny > rule.maxPlaceHorz) return std::nullopt;
      } else {
        if (p.nz + q.nz > rule.maxPlaceVert) return std::nullopt;
        if (options.enableStackClassCheck() &&
            supportClassOf(items[p.itemA].box(), p.orientation) < upper.stackClass()) {
          return std::nullopt;
        }
      }
    }
    Block g;
    g.simple = false;
    g.first = a;
    g.second = b;
    g.axis = axis;
    g.dx = dx;
    g.dy = dy;
    g.dz = dz;
    g.boxVolume = boxVolume;
    g.weightKg = weightKg;
    g.baseArea = p.baseArea + (axis == 2 ? 0.0 : q.baseArea);
    if (axis == 2) {
      g.flatTop = q.flatTop && q.dx >= p.dx - kTolerance && q.dy >= p.dy - kTolerance;
    } else {
      const bool sameDepth = std::fabs((axis == 0 ? p.dy - q.dy : p.dx - q.dx)) <= kTolerance;
      g.flatTop = p.flatTop && q.flatTop && sameDepth && std::fabs(p.dz - q.dz) <= kTolerance;
    }
    if (n == 1) {
      g.itemA = lines[0];
      g.countA = taken[0];
    } else {
      const int lo = lines[0] < lines[1] ? 0 : 1;
      g.itemA = lines[lo];
      g.countA = taken[lo];
      g.itemB = lines[1 - lo];
      g.countB = taken[1 - lo];
    }
    return g;
  }
};

}  // namespace

BlockSet::BlockSet(const ContainerSpec& container, std::span<const PlanItem> items,
                   std::span<const std::int64_t> counts, const PackOptions& options,
                   std::size_t limit, std::size_t tripleBases) {
  const double L = container.innerLengthMm(), W = container.innerWidthMm(),
               H = container.innerHeightMm();
  const double payload = options.enableWeightCheck() ? container.maxPayloadKg() : 0;
  std::vector<Block> rows;  // at most one axis with more than one box: always kept
  std::vector<Block> solids;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (counts[i] <= 0) continue;
    const BoxType& box = items[i].box();
    std::vector<OrientedSize> seen;
    for (const UsableOrientation& u : UsableOrientationSet(box, options.marginMm())) {
      const OrientedSize& s = u.size;
      if (!passesDoor(container, options, s)) continue;
      if (std::find(seen.begin(), seen.end(), s) != seen.end()) continue;
      seen.push_back(s);
      const OrientationRule& rule = box.rules().rule(u.id);
      int maxX = std::min(fitCount(L, s.dx), rule.maxPlaceDeep);
      int maxY = std::min(fitCount(W, s.dy), rule.maxPlaceHorz);
      int maxZ = std::min(fitCount(H, s.dz), rule.maxPlaceVert);
      if (options.enableStackClassCheck() && supportClassOf(box, u.id) < box.stackClass()) {
        maxZ = std::min(maxZ, 1);
      }
      std::int64_t most = counts[i];
      if (payload > 0 && box.grossWeightKg() > 0) {
        most = std::min<std::int64_t>(
            most, static_cast<std::int64_t>(std::floor(payload / box.grossWeightKg())));
      }
      for (int nz = 1; nz <= maxZ; ++nz) {
        for (int ny = 1; ny <= maxY; ++ny) {
          for (int nx = 1; nx <= maxX; ++nx) {
            const std::int64_t n = static_cast<std::int64_t>(nx) * ny * nz;
            if (n > most) break;
            Block b;
            b.dx = nx * s.dx;
            b.dy = ny * s.dy;
            b.dz = nz * s.dz;
            b.boxVolume = static_cast<double>(n) * s.dx * s.dy * s.dz;
            b.weightKg = static_cast<double>(n) * box.grossWeightKg();
            b.itemA = i;
            b.countA = n;
            b.orientation = u.id;
            b.box = Cuboid{0, 0, 0, s.dx, s.dy, s.dz};
            b.nx = nx;
            b.ny = ny;
            b.nz = nz;
            const int axes = (nx > 1) + (ny > 1) + (nz > 1);
            (axes <= 1 ? rows : solids).push_back(b);
          }
        }
      }
    }
  }
  auto byVolume = [](const Block& a, const Block& b) { return a.boxVolume > b.boxVolume; };
  std::stable_sort(solids.begin(), solids.end(), byVolume);
  if (rows.size() + solids.size() > limit) {
    solids.resize(limit > rows.size() ? limit - rows.size() : 0);
  }
  parts_ = rows;
  parts_.insert(parts_.end(), solids.begin(), solids.end());
  std::stable_sort(parts_.begin(), parts_.end(), byVolume);
  for (Block& b : parts_) b.baseArea = b.dx * b.dy;
  const std::size_t simpleCount = parts_.size();

  // General blocks of two simple ones, the largest parts first.
  std::vector<Block> general;
  std::set<std::tuple<long long, long long, long long, std::size_t, std::int64_t, std::size_t,
                      std::int64_t, std::size_t, std::int64_t, std::size_t, std::int64_t>>
      shapes;
  const Combiner combine{items, counts, options, L, W, H, payload};
  // The pairs' shapes, kept up with parts_ (see PartShape).
  std::vector<PartShape> partShapes;
  auto offer = [&](std::size_t a, std::size_t b, int axis) {
    double dx = 0, dy = 0, dz = 0;
    if (!pairShape(partShapes[a], partShapes[b], axis, L, W, H, dx, dy, dz)) return;
    const std::optional<Block> g = combine(parts_, a, b, axis);
    if (!g) return;
    const Block& p = parts_[a];
    // The same shape and counts in another arrangement (which line is
    // below, or nearer the back) is another block.
    if (!shapes.emplace(key(g->dx), key(g->dy), key(g->dz), p.itemA, p.countA, p.itemB,
                        p.countB, g->itemA, g->countA, g->itemB, g->countB)
             .second) {
      return;
    }
    general.push_back(*g);
  };
  for (const Block& b : parts_) partShapes.push_back(shapeOf(b));
  std::size_t pairs = 0;
  const std::size_t generalLimit = limit / 2;
  const std::size_t parts = std::min(simpleCount, kMaxParts);
  for (std::size_t a = 0; a < parts && pairs < kMaxPartPairs; ++a) {
    for (std::size_t b = 0; b < parts && pairs < kMaxPartPairs; ++b) {
      ++pairs;
      for (int axis = 0; axis < 3; ++axis) offer(a, b, axis);
    }
    if (general.size() >= generalLimit) break;
  }
  // Then a general block of two and a simple one, either first: three
  // boxes or stacks across the width or up the height where two parts
  // leave a strip no line fills.
  const std::size_t pairBlocks = general.size();
  parts_.insert(parts_.end(), general.begin(), general.end());
  for (const Block& b : general) partShapes.push_back(shapeOf(b));
  std::vector<std::size_t> byFill(pairBlocks);
  std::iota(byFill.begin(), byFill.end(), simpleCount);
  std::stable_sort(byFill.begin(), byFill.end(), [&](std::size_t x, std::size_t y) {
    return parts_[x].boxVolume > parts_[y].boxVolume;
  });
  if (byFill.size() > tripleBases) byFill.resize(tripleBases);
  const std::size_t tripleLimit = general.size() + limit / 4;
  const std::size_t singles = std::min(simpleCount, kMaxTripleParts);
  pairs = 0;
  for (std::size_t g : byFill) {
    if (general.size() >= tripleLimit || pairs >= kMaxPartPairs) break;
    for (std::size_t b = 0; b < singles && general.size() < tripleLimit; ++b) {
      ++pairs;
      for (int axis = 0; axis < 3; ++axis) {
        offer(g, b, axis);
        offer(b, g, axis);
      }
    }
  }
  parts_.insert(parts_.end(), general.begin() + static_cast<long>(pairBlocks), general.end());
  blocks_ = parts_;
  std::stable_sort(blocks_.begin(), blocks_.end(), byVolume);
  std::map<std::pair<double, double>, std::uint32_t> footprints;
  for (Block& b : blocks_) {
    b.footprint = footprints.emplace(std::make_pair(b.dx, b.dy),
                                     static_cast<std::uint32_t>(footprints.size()))
                      .first->second;
  }
  extents_.reserve(blocks_.size());
  shapes_.reserve(blocks_.size());
  for (const Block& b : blocks_) {
    // Rounded down, so that the compact size never keeps out of a space a
    // block its exact size fits (the exact sizes decide after).
    auto down = [](double v) {
      float f = static_cast<float>(v);
      if (static_cast<double>(f) > v) f = std::nextafter(f, -HUGE_VALF);
      return f;
    };
    extents_.push_back(Extent{down(b.dx), down(b.dy), down(b.dz), 0});
    shapes_.push_back(Shape{static_cast<std::uint32_t>(b.itemA),
                            static_cast<std::uint32_t>(b.itemB), b.countA, b.countB});
  }
  std::vector<std::array<float, 3>> sizes;
  sizes.reserve(extents_.size());
  for (const Extent& e : extents_) sizes.push_back({e.dx, e.dy, e.dz});
  fitIndex_ = BlockFitIndex(sizes);
  smallestBaseFrom_.resize(blocks_.size());
  double smallest = std::numeric_limits<double>::infinity();
  for (std::size_t i = blocks_.size(); i-- > 0;) {
    smallest = std::min(smallest, blocks_[i].baseArea);
    smallestBaseFrom_[i] = smallest;
  }
  uses_.resize(items.size());
  for (std::size_t i = 0; i < blocks_.size(); ++i) {
    const Block& b = blocks_[i];
    uses_[b.itemA].push_back(ItemUse{b.countA, static_cast<std::uint32_t>(i)});
    if (b.countB > 0) uses_[b.itemB].push_back(ItemUse{b.countB, static_cast<std::uint32_t>(i)});
  }
  for (auto& uses : uses_) {
    std::stable_sort(uses.begin(), uses.end(),
                     [](const ItemUse& a, const ItemUse& b) { return a.count > b.count; });
  }
}

std::size_t BlockSet::firstNotAbove(double volume) const {
  const auto at = std::partition_point(blocks_.begin(), blocks_.end(),
                                       [&](const Block& b) { return b.boxVolume > volume; });
  return static_cast<std::size_t>(at - blocks_.begin());
}

void BlockSet::appendBoxes(const Block& block, const Point3& corner,
                           std::vector<BlockBox>& out) const {
  if (!block.simple) {
    const Block& p = parts_[block.first];
    const Block& q = parts_[block.second];
    appendBoxes(p, corner, out);
    Point3 next = corner;
    if (block.axis == 0) next.x += p.dx;
    if (block.axis == 1) next.y += p.dy;
    if (block.axis == 2) next.z += p.dz;
    appendBoxes(q, next, out);
    return;
  }
  for (int ix = 0; ix < block.nx; ++ix) {
    for (int iy = 0; iy < block.ny; ++iy) {
      for (int iz = 0; iz < block.nz; ++iz) {
        out.push_back(BlockBox{Cuboid{corner.x + ix * block.box.dx, corner.y + iy * block.box.dy,
                                      corner.z + iz * block.box.dz, block.box.dx, block.box.dy,
                                      block.box.dz},
                               block.itemA, block.orientation});
      }
    }
  }
}

void BlockSet::boxesOf(const Block& block, const Point3& corner,
                       std::vector<BlockBox>& out) const {
  out.clear();
  appendBoxes(block, corner, out);
}

}  // namespace boxvane::engine::deep
