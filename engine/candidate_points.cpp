// Upkeep of the packing state's sorted list of candidate points.

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "engine/container_pack_state.h"
#include "engine/nearest_whole.h"
#include "engine/thread_scratch.h"

namespace boxvane::engine {
namespace {

long long whole(double v) { return nearestWhole(v); }

bool within(double v, double from, double extent) {
  return v >= from - kTolerance && v < from + extent - kTolerance;
}

}  // namespace

bool pointLess(PlacementPolicy policy, const CandidatePoint& a, const CandidatePoint& b) {
  if (policy == PlacementPolicy::backFirst) {
    return std::tie(a.x, a.z, a.y) < std::tie(b.x, b.z, b.y);
  }
  return std::tie(a.z, a.x, a.y) < std::tie(b.z, b.x, b.y);
}

PointLimits pointLimitsFor(int computeLevel) {
  switch (computeLevel) {
    case 1:
      return {900, 300};
    case 2:
      return {1800, 600};
    default:
      return {3600, 1200};
  }
}

void ContainerPackState::insertPoint(const CandidatePoint& p) {
  if (p.x < -kTolerance || p.y < -kTolerance || p.z < -kTolerance) return;
  if (p.x >= container_.innerLengthMm() - kTolerance ||
      p.y >= container_.innerWidthMm() - kTolerance ||
      p.z >= container_.innerHeightMm() - kTolerance) {
    return;
  }
  const PlacementPolicy order = policy();
  const auto at = std::lower_bound(
      points_.begin(), points_.end(), p,
      [order](const CandidatePoint& a, const CandidatePoint& b) { return pointLess(order, a, b); });
  const auto offset = at - points_.begin();
  const unsigned char held = geometry_->containsPoint(p) ? kHeld : 0;
  pointHeld_.insert(pointHeld_.begin() + offset, held | kFresh);
  addPointMemo(static_cast<std::size_t>(offset));
  points_.insert(at, p);
}

void ContainerPackState::addPointMemo(std::size_t offset) {
  if (!keepsMemos_) return;
  pointMemos_.insert(pointMemos_.begin() + static_cast<std::ptrdiff_t>(offset),
                     memoPool_.acquire());
}

void ContainerPackState::removePointsInside(const Cuboid& box) {
  // The list is sorted by its first key (x for backFirst, else z), so only
  // the run of points whose first key lies in the box's span can be inside.
  const bool byX = policy() == PlacementPolicy::backFirst;
  std::size_t from = 0;
  std::size_t to = points_.size();
  const double lo = byX ? box.x : box.z;
  const double extent = byX ? box.dx : box.dz;
  if (std::isfinite(box.x) && std::isfinite(box.y) && std::isfinite(box.z) &&
      std::isfinite(box.dx) && std::isfinite(box.dy) && std::isfinite(box.dz)) {
    const auto key = [byX](const CandidatePoint& p) { return byX ? p.x : p.z; };
    const auto first = std::partition_point(points_.begin(), points_.end(), [&](const auto& p) {
      return key(p) < lo - kTolerance;
    });
    const auto last = std::partition_point(first, points_.end(), [&](const auto& p) {
      return key(p) < lo + extent - kTolerance;
    });
    from = static_cast<std::size_t>(first - points_.begin());
    to = static_cast<std::size_t>(last - points_.begin());
  }
  std::size_t kept = from;
  for (std::size_t i = from; i < to; ++i) {
    const CandidatePoint& p = points_[i];
    if (within(p.x, box.x, box.dx) && within(p.y, box.y, box.dy) && within(p.z, box.z, box.dz)) {
      if (keepsMemos_) memoPool_.release(pointMemos_[i]);
      continue;
    }
    if (kept != i) {
      points_[kept] = p;
      pointHeld_[kept] = pointHeld_[i];
      if (keepsMemos_) pointMemos_[kept] = pointMemos_[i];
    }
    ++kept;
  }
  if (kept == to) return;
  const auto gap = static_cast<std::ptrdiff_t>(to - kept);
  points_.erase(points_.begin() + static_cast<std::ptrdiff_t>(to) - gap,
                points_.begin() + static_cast<std::ptrdiff_t>(to));
  pointHeld_.erase(pointHeld_.begin() + static_cast<std::ptrdiff_t>(to) - gap,
                   pointHeld_.begin() + static_cast<std::ptrdiff_t>(to));
  if (keepsMemos_) {
    pointMemos_.erase(pointMemos_.begin() + static_cast<std::ptrdiff_t>(to) - gap,
                      pointMemos_.begin() + static_cast<std::ptrdiff_t>(to));
  }
}

namespace {

// The whole-millimetre keys already met while pruning; open addressing, as
// a prune runs after nearly every store once the list is full. Slots of an
// earlier prune are told apart by their round, so nothing is cleared.
class SeenKeys {
 public:
  void start(std::size_t count) {
    std::size_t capacity = 16;
    while (capacity < 2 * count) capacity *= 2;
    if (capacity > slots_.size() || ++round_ == 0) {
      slots_.assign(std::max(capacity, slots_.size()), Slot{});
      round_ = 1;
    }
    mask_ = capacity - 1;
  }

  // False when the key was met before in this round.
  bool insert(long long x, long long y, long long z) {
    std::size_t at = hash(x, y, z) & mask_;
    for (;; at = (at + 1) & mask_) {
      Slot& slot = slots_[at];
      if (slot.round != round_) {
        slot = Slot{x, y, z, round_};
        return true;
      }
      if (slot.x == x && slot.y == y && slot.z == z) return false;
    }
  }

 private:
  struct Slot {
    long long x = 0, y = 0, z = 0;
    unsigned round = 0;
  };
  static std::size_t hash(long long x, long long y, long long z) {
    auto h = static_cast<unsigned long long>(x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<unsigned long long>(y) * 0xC2B2AE3D27D4EB4Full + (h >> 29);
    h ^= static_cast<unsigned long long>(z) * 0x165667B19E3779F9ull + (h >> 32);
    return static_cast<std::size_t>(h ^ (h >> 31));
  }

  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  unsigned round_ = 0;
};

// Buffers a prune reuses, one set per thread: states are filled on many.
struct PruneScratch {
  SeenKeys seen;
  std::vector<std::size_t> kept;  // indexes into the points
  std::vector<long long> groups;  // parallel to kept
  std::vector<CandidatePoint> points;
  std::vector<SettleMemoPool::Handle> memos;
  std::vector<unsigned char> carried;
};

// Each fresh point looks at the points near its key; past this many (the
// first prune of a run) the full prune costs less.
constexpr std::size_t kMostFresh = 64;

}  // namespace

bool ContainerPackState::pruneFresh() {
  const double length = container_.innerLengthMm() - kTolerance;
  const double width = container_.innerWidthMm() - kTolerance;
  const double height = container_.innerHeightMm() - kTolerance;
  const bool byX = policy() == PlacementPolicy::backFirst;
  const auto firstKey = [byX](const CandidatePoint& p) { return byX ? p.x : p.z; };

  struct FreshTag;
  struct DroppedTag;
  std::vector<std::size_t>& fresh = threadScratch<std::vector<std::size_t>, FreshTag>();
  std::vector<unsigned char>& dropped = threadScratch<std::vector<unsigned char>, DroppedTag>();
  fresh.clear();
  for (std::size_t i = 0; i < points_.size(); ++i) {
    if ((pointHeld_[i] & kFresh) == 0) continue;
    const CandidatePoint& p = points_[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    if (p.x >= length || p.y >= width || p.z >= height) return false;
    fresh.push_back(i);
  }
  if (fresh.size() > kMostFresh) return false;
  // Every point is finite now, so the list is sorted by its first key and
  // the points of one rounded key lie within 1 mm of each other there. Of
  // the points of one key only the first in the list stays, as in the full
  // prune; a kept point is the only one of its key, so each key that
  // repeats has a fresh point among its points.
  dropped.assign(points_.size(), 0);
  for (const std::size_t f : fresh) {
    const CandidatePoint& p = points_[f];
    const double v = firstKey(p);
    const auto from = std::partition_point(points_.begin(), points_.end(),
                                           [&](const auto& q) { return firstKey(q) <= v - 1; });
    const auto to = std::partition_point(from, points_.end(),
                                         [&](const auto& q) { return firstKey(q) < v + 1; });
    for (auto it = from; it != to; ++it) {
      const auto j = static_cast<std::size_t>(it - points_.begin());
      if (j == f) continue;
      if (std::fabs(it->x - p.x) < 1 && std::fabs(it->y - p.y) < 1 &&
          std::fabs(it->z - p.z) < 1 && whole(it->x) == whole(p.x) &&
          whole(it->y) == whole(p.y) && whole(it->z) == whole(p.z)) {
        dropped[std::max(f, j)] = 1;
      }
    }
  }
  // Then the held points go; only fresh points can be held.
  for (const std::size_t f : fresh) {
    if ((pointHeld_[f] & kHeld) != 0) dropped[f] = 1;
  }
  // Only the groups fresh points came into can be over their share; a
  // group is a run of the list, as its key rounds the first key.
  const auto groupOf = [&](const CandidatePoint& p) { return whole(firstKey(p)); };
  std::size_t checkedUpTo = 0;  // runs end in list order, so one pass covers them
  for (const std::size_t f : fresh) {
    if (dropped[f] != 0 || f < checkedUpTo) continue;
    const long long group = groupOf(points_[f]);
    const auto begin = std::partition_point(points_.begin(), points_.end(),
                                            [&](const auto& q) { return groupOf(q) < group; });
    const auto end = std::partition_point(begin, points_.end(),
                                          [&](const auto& q) { return groupOf(q) <= group; });
    std::size_t inGroup = 0;
    for (auto it = begin; it != end; ++it) {
      const auto i = static_cast<std::size_t>(it - points_.begin());
      if (dropped[i] == 0 && inGroup++ >= limits_.perGroup) dropped[i] = 1;
    }
    checkedUpTo = static_cast<std::size_t>(end - points_.begin());
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    if (dropped[i] == 0 && kept++ >= limits_.listLimit) dropped[i] = 1;
  }
  if (kept == 0) return false;

  std::size_t to = 0;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    if (dropped[i] != 0) {
      if (keepsMemos_) memoPool_.release(pointMemos_[i]);
      continue;
    }
    points_[to] = points_[i];
    pointHeld_[to] = 0;
    if (keepsMemos_) pointMemos_[to] = pointMemos_[i];
    ++to;
  }
  points_.resize(to);
  pointHeld_.resize(to);
  if (keepsMemos_) pointMemos_.resize(to);
  return true;
}

void ContainerPackState::prune() {
  if (pruneFresh()) return;
  const double length = container_.innerLengthMm();
  const double width = container_.innerWidthMm();
  const double height = container_.innerHeightMm();

  PruneScratch& scratch = threadScratch<PruneScratch>();
  std::vector<std::size_t>& kept = scratch.kept;
  kept.clear();
  scratch.seen.start(points_.size());
  for (std::size_t i = 0; i < points_.size(); ++i) {
    const CandidatePoint& p = points_[i];
    if (!scratch.seen.insert(whole(p.x), whole(p.y), whole(p.z))) continue;
    if (p.x >= length - kTolerance || p.y >= width - kTolerance || p.z >= height - kTolerance) {
      continue;
    }
    if ((pointHeld_[i] & kHeld) != 0) continue;
    kept.push_back(i);
  }
  if (kept.empty()) {
    for (const SettleMemoPool::Handle handle : pointMemos_) memoPool_.release(handle);
    pointMemos_.clear();
    points_ = {CandidatePoint{0, 0, 0}};
    const unsigned char held = geometry_->containsPoint(points_.front()) ? kHeld : 0;
    pointHeld_ = {static_cast<unsigned char>(held | kFresh)};
    addPointMemo(0);
    return;
  }

  // Cap each depth (backFirst) or height group so the kept points stay spread out.
  const PlacementPolicy order = policy();
  const bool byX = order == PlacementPolicy::backFirst;
  std::vector<long long>& groups = scratch.groups;
  groups.clear();
  for (const std::size_t i : kept) groups.push_back(whole(byX ? points_[i].x : points_[i].z));
  // Kept in point order, whose first key the group rounds, so this is
  // already the order; the points differ, so any sort gives the same.
  bool sorted = true;
  for (std::size_t k = 1; k < kept.size() && sorted; ++k) {
    sorted = groups[k - 1] < groups[k] ||
             (groups[k - 1] == groups[k] && !pointLess(order, points_[kept[k]], points_[kept[k - 1]]));
  }
  if (!sorted) {
    std::sort(kept.begin(), kept.end(), [&](std::size_t a, std::size_t b) {
      const long long ga = whole(byX ? points_[a].x : points_[a].z);
      const long long gb = whole(byX ? points_[b].x : points_[b].z);
      if (ga != gb) return ga < gb;
      return pointLess(order, points_[a], points_[b]);
    });
    groups.clear();
    for (const std::size_t i : kept) groups.push_back(whole(byX ? points_[i].x : points_[i].z));
  }
  std::vector<CandidatePoint>& points = scratch.points;
  std::vector<SettleMemoPool::Handle>& memos = scratch.memos;
  std::vector<unsigned char>& carried = scratch.carried;
  points.clear();
  memos.clear();
  carried.assign(keepsMemos_ ? points_.size() : 0, 0);
  std::size_t inGroup = 0;
  for (std::size_t k = 0; k < kept.size() && points.size() < limits_.listLimit; ++k) {
    inGroup = (k > 0 && groups[k] == groups[k - 1]) ? inGroup + 1 : 0;
    if (inGroup >= limits_.perGroup) continue;
    points.push_back(points_[kept[k]]);
    if (keepsMemos_) {
      memos.push_back(pointMemos_[kept[k]]);
      carried[kept[k]] = 1;
    }
  }
  for (std::size_t i = 0; i < carried.size(); ++i) {
    if (carried[i] == 0) memoPool_.release(pointMemos_[i]);
  }
  points_.assign(points.begin(), points.end());
  pointMemos_.assign(memos.begin(), memos.end());
  pointHeld_.assign(points_.size(), 0);
  // Not finite, so not in order for the fresh prune: it leaves such lists here.
  for (std::size_t i = 0; i < points_.size(); ++i) {
    const CandidatePoint& p = points_[i];
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) pointHeld_[i] = kFresh;
  }
}

}  // namespace boxvane::engine
