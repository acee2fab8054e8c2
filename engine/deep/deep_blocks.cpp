#include "engine/deep/deep_blocks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <tuple>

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

// Two simple blocks of one line share its count.
bool countsFit(const Block& a, const Block& b, std::span<const std::int64_t> counts) {
  if (a.itemA == b.itemA) return a.countA + b.countA <= counts[a.itemA];
  return true;
}

// Rounded to 0.1 mm, so blocks that differ only in rounding count as one.
long long key(double v) { return std::llround(v * 10); }

}  // namespace

BlockSet::BlockSet(const ContainerSpec& container, std::span<const PlanItem> items,
                   std::span<const std::int64_t> counts, const PackOptions& options,
                   std::size_t limit) {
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
  simple_ = rows;
  simple_.insert(simple_.end(), solids.begin(), solids.end());
  std::stable_sort(simple_.begin(), simple_.end(), byVolume);

  // General blocks of two simple ones, the largest parts first.
  std::vector<Block> general;
  std::set<std::tuple<long long, long long, long long, std::size_t, std::int64_t, std::size_t,
                      std::int64_t>>
      shapes;
  std::size_t pairs = 0;
  const std::size_t generalLimit = limit / 2;
  const std::size_t parts = std::min(simple_.size(), kMaxParts);
  for (std::size_t a = 0; a < parts && pairs < kMaxPartPairs; ++a) {
    const Block& p = simple_[a];
    for (std::size_t b = 0; b < parts && pairs < kMaxPartPairs; ++b) {
      ++pairs;
      const Block& q = simple_[b];
      if (!countsFit(p, q, counts)) continue;
      const double boxVolume = p.boxVolume + q.boxVolume;
      for (int axis = 0; axis < 3; ++axis) {
        // The size and the fill first: they turn away most pairs, before
        // the rules of the boxes are looked up.
        double dx = 0, dy = 0, dz = 0;
        if (axis == 0) {
          dx = p.dx + q.dx;
          dy = std::max(p.dy, q.dy);
          dz = std::max(p.dz, q.dz);
        } else if (axis == 1) {
          dx = std::max(p.dx, q.dx);
          dy = p.dy + q.dy;
          dz = std::max(p.dz, q.dz);
        } else {
          // The upper part stands wholly on the lower one's flat top.
          if (q.dx > p.dx + kTolerance || q.dy > p.dy + kTolerance) continue;
          dx = p.dx;
          dy = p.dy;
          dz = p.dz + q.dz;
        }
        if (dx > L + kTolerance || dy > W + kTolerance || dz > H + kTolerance) continue;
        if (boxVolume < kFill * dx * dy * dz) continue;
        const BoxType& upper = items[q.itemA].box();
        const OrientationRule& rule = upper.rules().rule(q.orientation);
        if (axis == 0) {
          // Rows of touching boxes run on through both parts.
          if (p.nx + q.nx > rule.maxPlaceDeep) continue;
        } else if (axis == 1) {
          if (p.ny + q.ny > rule.maxPlaceHorz) continue;
        } else {
          if (p.nz + q.nz > rule.maxPlaceVert) continue;
          if (options.enableStackClassCheck() &&
              supportClassOf(items[p.itemA].box(), p.orientation) < upper.stackClass()) {
            continue;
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
        g.weightKg = p.weightKg + q.weightKg;
        if (payload > 0 && g.weightKg > payload + kTolerance) continue;
        if (p.itemA == q.itemA) {
          g.itemA = p.itemA;
          g.countA = p.countA + q.countA;
        } else {
          g.itemA = std::min(p.itemA, q.itemA);
          g.itemB = std::max(p.itemA, q.itemA);
          g.countA = p.itemA < q.itemA ? p.countA : q.countA;
          g.countB = p.itemA < q.itemA ? q.countA : p.countA;
        }
        // The same shape and counts in another arrangement (which line is
        // below, or nearer the back) is another block.
        if (!shapes.emplace(key(g.dx), key(g.dy), key(g.dz), p.itemA, p.countA, q.itemA, q.countA)
                 .second) {
          continue;
        }
        general.push_back(g);
      }
    }
    if (general.size() >= generalLimit) break;
  }
  blocks_ = simple_;
  blocks_.insert(blocks_.end(), general.begin(), general.end());
  std::stable_sort(blocks_.begin(), blocks_.end(), byVolume);
  extents_.reserve(blocks_.size());
  shapes_.reserve(blocks_.size());
  for (const Block& b : blocks_) {
    // Rounded up, so that the compact size never keeps out of a space a
    // block its exact size fits.
    auto up = [](double v) { return std::nextafter(static_cast<float>(v), HUGE_VALF); };
    extents_.push_back(Extent{up(b.dx), up(b.dy), up(b.dz), 0});
    shapes_.push_back(Shape{static_cast<std::uint32_t>(b.itemA),
                            static_cast<std::uint32_t>(b.itemB), b.countA, b.countB});
  }
  std::vector<std::array<float, 3>> sizes;
  sizes.reserve(extents_.size());
  for (const Extent& e : extents_) sizes.push_back({e.dx, e.dy, e.dz});
  fitIndex_ = BlockFitIndex(sizes);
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

void BlockSet::appendSimpleBoxes(const Block& block, const Point3& corner,
                                 std::vector<BlockBox>& out) const {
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
  if (block.simple) {
    appendSimpleBoxes(block, corner, out);
    return;
  }
  const Block& p = simple_[block.first];
  const Block& q = simple_[block.second];
  appendSimpleBoxes(p, corner, out);
  Point3 next = corner;
  if (block.axis == 0) next.x += p.dx;
  if (block.axis == 1) next.y += p.dy;
  if (block.axis == 2) next.z += p.dz;
  appendSimpleBoxes(q, next, out);
}

}  // namespace boxvane::engine::deep
