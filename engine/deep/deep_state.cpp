#include "engine/deep/deep_state.h"

#include <algorithm>
#include <array>
#include <bit>
#include <tuple>
#include <cmath>
#include <limits>
#include <numeric>

#include "engine/box_relations.h"
#include "engine/deep/rated_order.h"
#include "engine/container_pack_state.h"
#include "engine/thread_scratch.h"

namespace boxvane::engine::deep {
namespace {

constexpr double kRatioSlack = 1e-6;

// The largest float not above v: a float f exceeds v exactly when it
// exceeds this.
float floatAtMost(double v) {
  if (!(v < std::numeric_limits<float>::max())) return std::numeric_limits<float>::max();
  float f = static_cast<float>(v);
  if (static_cast<double>(f) > v) f = std::nextafter(f, -HUGE_VALF);
  return f;
}

Cuboid containerBox(const ContainerSpec& c) {
  return Cuboid{0, 0, 0, c.innerLengthMm(), c.innerWidthMm(), c.innerHeightMm()};
}

}  // namespace

DeepState::DeepState(const SearchContext& context)
    : context_(&context),
      style_(context.weights().style()),
      spaces_(containerBox(context.container())),
      remaining_(context.counts()),
      countsFit_(context.blocks().fitIndex().all()),
      ruledOut_(remaining_.size(), 0),
      lowestClass_(context.classOrder().empty() ? 0 : context.classOrder().front()) {
  for (std::size_t i = 0; i < remaining_.size(); ++i) ruleOutBlocksOf(i);
  const double edge = smallestEdgeLeft();
  updateRebuilt(edge);
  spaces_.dropSmallerThan(edge);
}

void DeepState::ruleOutBlocksOf(std::size_t item) {
  const std::span<const BlockSet::ItemUse> uses = context_->blocks().usesOf(item);
  std::uint32_t& done = ruledOut_[item];
  for (; done < uses.size() && uses[done].count > remaining_[item]; ++done) {
    const std::uint32_t block = uses[done].block;
    countsFit_[block >> 6] &= ~(std::uint64_t{1} << (block & 63));
  }
}

SupportSummary DeepState::support(const Cuboid& c) const {
  return supportAmong(tops_.around(relations::topKey(c.z)), c);
}

SupportSummary DeepState::supportAmong(std::span<const TopIndex::Entry> entries,
                                       const Cuboid& c) const {
  SupportSummary summary;
  const double xEnd = c.x + c.dx, yEnd = c.y + c.dy;
  for (const TopIndex::Entry& e : entries) {
    if (e.besides(c.x, xEnd, c.y, yEnd)) continue;
    const GeometryBox& g = placed_[e.index].box;
    // relations::carries, its key test already met by the entries around
    // c's key (each filed under its box's top key).
    if (!relations::near(g.space.z + g.space.dz, c.z) ||
        !(relations::sharedLength(c.x, c.dx, g.space.x, g.space.dx) > kTolerance) ||
        !(relations::sharedLength(c.y, c.dy, g.space.y, g.space.dy) > kTolerance)) {
      continue;
    }
    ++summary.count;
    summary.area += relations::supportAreaOf(g.space, c);
    summary.maxStackLevel = std::max(summary.maxStackLevel, g.stackLevel);
    summary.minSupportClass = std::min(summary.minSupportClass, g.supportClass);
  }
  return summary;
}

void DeepState::rowIndexesAround(const Cuboid& c, int& deepest, int& widest) const {
  deepest = -1;
  widest = -1;
  for (const DeepBox& d : placed_) {
    if (relations::touchesBehind(d.box.space, c)) deepest = std::max(deepest, d.box.deepIndex);
    if (relations::touchesBeside(d.box.space, c)) widest = std::max(widest, d.box.horzIndex);
  }
}

double DeepState::smallestEdgeLeft() const {
  double edge = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < remaining_.size(); ++i) {
    if (remaining_[i] > 0 && context_->priorityClass(i) >= lowestClass_) {
      edge = std::min(edge, context_->minEdge(i));
    }
  }
  return edge;
}

namespace {

// The corner rule over the spaces, with leastOf(i) the leastCornerDistance
// of space i.
template <class LeastOf>
std::size_t nearestCornerOf(const std::vector<Cuboid>& spaces, double width, LeastOf leastOf) {
  // Each space ranked once against the best so far, with the exact inline
  // rounding; the search asks this at every step, over every space. The
  // smallest rounded distance is the rounded smallest distance, so a space
  // whose least distance already rounds above the best's is passed over
  // before the others are rounded.
  struct Rank {
    double d0, d1, d2, volume;
  };
  auto sideOf = [&](const Cuboid& c) { return std::max(std::min(c.y, width - (c.y + c.dy)), 0.0); };
  auto rank = [&](const Cuboid& c) {
    double a = roundHalfAway(c.x), b = roundHalfAway(c.z), s = roundHalfAway(sideOf(c));
    if (b < a) std::swap(a, b);
    if (s < b) std::swap(s, b);
    if (b < a) std::swap(a, b);
    return Rank{a, b, s, -c.dx * c.dy * c.dz};
  };
  std::size_t best = 0;
  if (spaces.empty()) return best;
  Rank top = rank(spaces[0]);
  // With the best's least distance a whole number d >= 0, a distance rounds
  // above it exactly when it is at least d + 0.5 (exact below 2^52), so
  // most spaces are passed over without rounding; below 0 or past 2^52
  // (`limited` false) every space's least distance is rounded.
  bool limited = false;
  double limit = 0;
  auto setLimit = [&] {
    limited = top.d0 >= 0 && top.d0 < 4503599627370496.0;
    limit = top.d0 + 0.5;
  };
  setLimit();
  for (std::size_t i = 1; i < spaces.size(); ++i) {
    const double least = leastOf(i);
    if (limited ? least >= limit : roundHalfAway(least) > top.d0) continue;
    const Rank r = rank(spaces[i]);
    if (std::tie(r.d0, r.d1, r.d2, r.volume) < std::tie(top.d0, top.d1, top.d2, top.volume)) {
      best = i;
      top = r;
      setLimit();
    }
  }
  return best;
}

}  // namespace

std::size_t nearestCornerSpace(const std::vector<Cuboid>& spaces, double width) {
  return nearestCornerOf(spaces, width,
                         [&](std::size_t i) { return leastCornerDistance(spaces[i], width); });
}

std::size_t nearestCornerSpace(const FreeSpaces& spaces) {
  // The distances kept with the spaces: most spaces are passed over on one
  // compare, without reading them.
  const std::vector<double>& least = spaces.leastDistances();
  return nearestCornerOf(spaces.spaces(), spaces.width(), [&](std::size_t i) { return least[i]; });
}

double DeepState::evaluate(const Block& b, const Cuboid& s) const {
  // The part of the space still usable around the block: along each axis the
  // block and the longest run of box edges that fits in the rest.
  const double ux = b.dx + context_->usableLength(0, s.dx - b.dx);
  const double uy = b.dy + context_->usableLength(1, s.dy - b.dy);
  const double uz = b.dz + context_->usableLength(2, s.dz - b.dz);
  const double waste = s.dx * s.dy * s.dz - ux * uy * uz;
  double rating = b.boxVolume - style_.waste * std::max(waste, 0.0);
  if (style_.snug > 0) {
    // The block lies against the space's back, floor and one side; its
    // other faces meet the space's where it fills the space that way.
    const double across = b.dy + kTolerance >= s.dy ? b.dx * b.dz : 0.0;
    const double up = b.dz + kTolerance >= s.dz ? b.dx * b.dy : 0.0;
    const double along = b.dx + kTolerance >= s.dx ? b.dy * b.dz : 0.0;
    const double faces = b.dx * b.dy + b.dy * b.dz + b.dx * b.dz;
    if (faces > 0) rating += style_.snug * b.boxVolume * (across + up + along) / faces;
  }
  return rating;
}

// A quick necessary condition before the box-by-box test: the boxes the
// block stands on carry enough of its base.
bool DeepState::supportedEnough(const Block& b, const Point3& corner, SupportMemo* memo) const {
  const PackOptions& o = context_->options();
  if (corner.z <= kTolerance || !o.enableSupportCheck() || o.minSupportRatio() <= 0) return true;
  const Cuboid base{corner.x, corner.y, corner.z, b.dx, b.dy, b.dz};
  const double needed = supportNeeded(b.baseArea);
  // Whatever carries the base carries the space's floor (see supportBound):
  // a base that needs more than is there cannot have it.
  if (memo != nullptr && memo->bound() < needed) return false;
  double area = 0;
  const double* known =
      memo != nullptr ? memo->find(b.footprint, corner.x, corner.y, corner.z, b.dx, b.dy) : nullptr;
  if (known != nullptr) {
    area = *known;
  } else {
    const std::vector<TopIndex::Entry>* carriers =
        memo != nullptr ? memo->carriersOf(base.x, base.y, base.z, base.dx, base.dy) : nullptr;
    area = carriers != nullptr ? supportAmong(*carriers, base).area : support(base).area;
    if (memo != nullptr) memo->store(b.footprint, corner.x, corner.y, corner.z, b.dx, b.dy, area);
  }
  return area >= needed;
}

void DeepState::beginSpace(SupportMemo& memo, const Cuboid& space) const {
  const PackOptions& o = context_->options();
  if (space.z <= kTolerance || !o.enableSupportCheck() || o.minSupportRatio() <= 0) {
    memo.begin(std::numeric_limits<double>::infinity());
    return;
  }
  memo.begin(0);
  // A block that fits the space stands out of it by at most the tolerance
  // on each side (see cornerFor); the margin covers the rounding of the
  // sums. A box besides this region is besides every such base.
  const double margin = kTolerance + 1e-6;
  const SupportMemo::Region r{space.x - margin, space.x + space.dx + margin, space.y - margin,
                              space.y + space.dy + margin, space.z};
  std::vector<TopIndex::Entry>& carriers = memo.carriers();
  for (const TopIndex::Entry& e : tops_.around(relations::topKey(space.z))) {
    if (!e.besides(r.x0, r.x1, r.y0, r.y1)) carriers.push_back(e);
  }
  memo.setRegion(r);
  memo.setBound(supportBound(space, &memo));
}

double DeepState::supportBound(const Cuboid& space, const SupportMemo* memo) const {
  const PackOptions& o = context_->options();
  if (space.z <= kTolerance || !o.enableSupportCheck() || o.minSupportRatio() <= 0) {
    return std::numeric_limits<double>::infinity();
  }
  // A block may stand out of the space by the tolerance on every side; the
  // boxes that carry its base carry this floor by at least as much, each
  // overlap being at least as long. The slack covers the rounding of the
  // areas summed. The memo's carriers serve when the floor lies within
  // their region.
  const Cuboid floor{space.x - kTolerance, space.y - kTolerance, space.z,
                     space.dx + 2 * kTolerance, space.dy + 2 * kTolerance, space.dz};
  const std::vector<TopIndex::Entry>* carriers =
      memo != nullptr ? memo->carriersOf(floor.x, floor.y, floor.z, floor.dx, floor.dy) : nullptr;
  const double area = carriers != nullptr ? supportAmong(*carriers, floor).area : support(floor).area;
  return area * (1 + 1e-9) + 1e-3;
}

bool DeepState::test(std::size_t index, const Point3& corner, BlockPlacement& out,
                     SupportMemo* memo) const {
  const Block& block = context_->blocks().blocks()[index];
  if (!supportedEnough(block, corner, memo)) return false;
  // A buffer of the thread: a test allocates nothing for the block's boxes.
  std::vector<BlockBox>& boxes = threadScratch<std::vector<BlockBox>, DeepState>();
  context_->blocks().boxesOf(block, corner, boxes);
  const PackOptions& o = context_->options();
  const ContainerSpec& c = context_->container();
  out.block = index;
  out.corner = corner;
  out.boxes.clear();
  out.boxes.reserve(boxes.size());
  double kg = loadedKg_;
  for (const BlockBox& bb : boxes) {
    const BoxType& type = context_->items()[bb.item].box();
    const OrientationRule& rule = type.rules().rule(bb.orientation);
    const Cuboid& cb = bb.at;
    if (cb.x < -kTolerance || cb.y < -kTolerance || cb.z < -kTolerance ||
        cb.x + cb.dx > c.innerLengthMm() + kTolerance ||
        cb.y + cb.dy > c.innerWidthMm() + kTolerance ||
        cb.z + cb.dz > c.innerHeightMm() + kTolerance) {
      return false;
    }
    kg += type.grossWeightKg();
    if (o.enableWeightCheck() && c.maxPayloadKg() > 0 && kg > c.maxPayloadKg() + kTolerance) {
      return false;
    }
    int level = 0;
    if (cb.z > kTolerance) {
      SupportSummary s = support(cb);
      for (const DeepBox& d : out.boxes) {
        if (!relations::carries(d.box.space, cb)) continue;
        ++s.count;
        s.area += relations::supportAreaOf(d.box.space, cb);
        s.maxStackLevel = std::max(s.maxStackLevel, d.box.stackLevel);
        s.minSupportClass = std::min(s.minSupportClass, d.box.supportClass);
      }
      if (o.enableStackClassCheck() && s.count > 0 && s.minSupportClass < type.stackClass()) {
        return false;
      }
      const double base = cb.dx * cb.dy;
      const double ratio = base > 0 ? s.area / base : 0;
      if (o.enableSupportCheck() && ratio < o.minSupportRatio() - kRatioSlack) return false;
      level = s.count > 0 ? s.maxStackLevel + 1 : 0;
    }
    if (level >= rule.maxPlaceVert) return false;
    int deep = 0, horz = 0;
    if (context_->rowsLimited()) {
      rowIndexesAround(cb, deep, horz);
      for (const DeepBox& d : out.boxes) {
        if (relations::touchesBehind(d.box.space, cb)) deep = std::max(deep, d.box.deepIndex);
        if (relations::touchesBeside(d.box.space, cb)) horz = std::max(horz, d.box.horzIndex);
      }
      ++deep;
      ++horz;
      if (deep >= rule.maxPlaceDeep || horz >= rule.maxPlaceHorz) return false;
    }
    out.boxes.push_back(DeepBox{GeometryBox{cb, level, deep, horz, rule.supportStackClass},
                                bb.item, bb.orientation});
  }
  return true;
}

void DeepState::place(const BlockPlacement& p) {
  const Block& block = context_->blocks().blocks()[p.block];
  blocksPlaced_.push_back(PlacedBlock{static_cast<std::uint32_t>(p.block), p.corner});
  for (const DeepBox& d : p.boxes) {
    const Cuboid& b = d.box.space;
    tops_.add(relations::topKey(b.z + b.dz), b.x, b.dx, b.y, b.dy,
              static_cast<std::uint32_t>(placed_.size()));
    placed_.push_back(d);
    const double kg = context_->items()[d.item].box().grossWeightKg();
    loadedKg_ += kg;
    weightMoment_ += kg * (d.box.space.z + d.box.space.dz / 2);
  }
  remaining_[block.itemA] -= block.countA;
  ruleOutBlocksOf(block.itemA);
  if (block.countB > 0) {
    remaining_[block.itemB] -= block.countB;
    ruleOutBlocksOf(block.itemB);
  }
  volume_ += block.boxVolume;
  placedSinceRebuild_ = true;
  const double edge = smallestEdgeLeft();
  if (rebuilt_ && rebuilt_->edge <= edge) updateRebuilt(edge);
  spaces_.carve(Cuboid{p.corner.x, p.corner.y, p.corner.z, block.dx, block.dy, block.dz}, edge);
  spaces_.dropSmallerThan(edge);
}

bool DeepState::betterThan(const DeepState& other) const {
  // Volumes are sums of box extents; a cubic millimetre tells them apart.
  if (volume_ > other.volume_ + 1) return true;
  if (volume_ < other.volume_ - 1 || !context_->heavyLow()) return false;
  return weightMoment_ < other.weightMoment_ - 1e-6;
}

bool DeepState::reopenSpaces() {
  if (!placedSinceRebuild_ || !context_->weights().reopen) return false;
  offerDownTo(lowestClass_);
  return !spaces_.empty();
}

void DeepState::updateRebuilt(double edge) {
  std::size_t from = 0;
  // The smallest edge grows as lines run out. Carving with a smaller edge
  // only keeps more thin spaces: a thin space is cut into thin pieces alone,
  // and holds no piece that is not thin, so dropping the thin ones gives the
  // spaces carved with the larger edge, in their order, and the carve goes
  // on from there.
  if (rebuilt_ && rebuilt_->edge <= edge) {
    if (rebuilt_->edge == edge && rebuilt_->boxes == placed_.size()) return;
    from = rebuilt_->boxes;
    // Only this state holds it when the count is 1: no other can copy it.
    if (rebuilt_.use_count() != 1) rebuilt_ = std::make_shared<Rebuilt>(*rebuilt_);
    if (rebuilt_->edge < edge) {
      rebuilt_->spaces.dropSmallerThan(edge);
      rebuilt_->edge = edge;
    }
  } else {
    rebuilt_ = std::make_shared<Rebuilt>(
        Rebuilt{0, edge, FreeSpaces(containerBox(context_->container()))});
    rebuilt_->spaces.setKeepsLeast(false);
  }
  // A few boxes at a time (those of one block lie together), carved as one
  // by one but looking only at the spaces near them.
  constexpr std::size_t kGroup = 8;
  std::vector<Cuboid>& group = threadScratch<std::vector<Cuboid>, Rebuilt>();
  for (std::size_t i = from; i < placed_.size(); i += kGroup) {
    group.clear();
    for (std::size_t k = i; k < std::min(placed_.size(), i + kGroup); ++k) {
      group.push_back(placed_[k].box.space);
    }
    rebuilt_->spaces.carveEach(group, edge);
  }
  rebuilt_->boxes = placed_.size();
}

std::size_t DeepState::barrenSlotOf(const Cuboid& c) {
  std::uint64_t h = 0x9E3779B97F4A7C15ull;
  for (const double v : {c.x, c.y, c.z, c.dx, c.dy, c.dz}) {
    h = (h ^ std::bit_cast<std::uint64_t>(v)) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
  }
  return static_cast<std::size_t>(h) & (kBarrenSlots - 1);
}

std::size_t DeepState::barrenSlotFor(const Cuboid& space) const {
  std::size_t slot = barrenSlotOf(space);
  while (barrenSlots_[slot] != 0 && !(barren_[barrenSlots_[slot] - 1u].space == space)) {
    slot = (slot + 1) & (kBarrenSlots - 1);
  }
  return slot;
}

void DeepState::dropBarrenSpace(std::size_t index) {
  const Cuboid& space = spaces_.spaces()[index];
  if (barrenSlots_.empty()) barrenSlots_.assign(kBarrenSlots, 0);
  std::size_t slot = barrenSlotFor(space);
  if (barrenSlots_[slot] != 0) {
    barren_[barrenSlots_[slot] - 1u].boxes = placed_.size();
  } else {
    // Only the latest ones are kept: a space comes back after the spaces
    // are worked out afresh, when the round before has dropped it.
    if (barren_.size() >= kBarrenKept) {
      barren_.erase(barren_.begin(), barren_.begin() + kBarrenKept / 2);
      std::fill(barrenSlots_.begin(), barrenSlots_.end(), 0);
      for (std::size_t i = 0; i < barren_.size(); ++i) {
        barrenSlots_[barrenSlotFor(barren_[i].space)] = static_cast<std::uint16_t>(i + 1);
      }
      slot = barrenSlotFor(space);
    }
    barren_.push_back(Barren{space, placed_.size()});
    barrenSlots_[slot] = static_cast<std::uint16_t>(barren_.size());
  }
  spaces_.drop(index);
}

bool DeepState::knownBarren(const Cuboid& space) const {
  if (barren_.empty()) return false;
  const std::uint16_t at = barrenSlots_[barrenSlotFor(space)];
  if (at == 0) return false;
  const Barren& b = barren_[at - 1u];
  if (b.boxes == placed_.size()) return true;
  // A box placed since whose top lies at the floor and whose footprint
  // meets it (or comes within the tolerance a block may stand out by) may
  // carry a block there now.
  const double margin = kTolerance + 1e-6;
  const double x0 = space.x - margin, x1 = space.x + space.dx + margin;
  const double y0 = space.y - margin, y1 = space.y + space.dy + margin;
  for (const TopIndex::Entry& e : tops_.around(relations::topKey(space.z))) {
    if (e.index >= b.boxes && !e.besides(x0, x1, y0, y1)) return false;
  }
  return true;
}

void DeepState::offerDownTo(int priorityClass) {
  // Other boxes offered may take spaces that took none.
  if (priorityClass != lowestClass_) {
    barren_.clear();
    barrenSlots_.clear();
  }
  lowestClass_ = priorityClass;
  placedSinceRebuild_ = false;
  const double edge = smallestEdgeLeft();
  updateRebuilt(edge);
  spaces_ = rebuilt_->spaces;
  spaces_.dropSmallerThan(edge);
  spaces_.setKeepsLeast(true);
}

DeepState::SpaceBounds DeepState::boundsOf(const Cuboid& space) {
  return {floatAtMost(space.dx + kTolerance), floatAtMost(space.dy + kTolerance),
          floatAtMost(space.dz + kTolerance)};
}

std::vector<BlockPlacement> DeepState::bestBlocks(std::size_t spaceIndex,
                                                  std::size_t wanted) const {
  std::vector<BlockPlacement> found;
  const Cuboid space = spaces_.spaces()[spaceIndex];
  if (knownBarren(space)) return found;
  const std::vector<Block>& blocks = context_->blocks().blocks();
  const std::size_t count = blocks.size();
  const std::size_t batchSize = context_->weights().batch;
  std::vector<std::pair<double, std::size_t>> batch;
  SupportMemo& memo = threadScratch<SupportMemo>();
  beginSpace(memo, space);
  // Infinite where no support is asked for: no block is then passed over.
  const double floorArea = memo.bound();
  // Blocks of more box volume than the space cannot fit it.
  std::size_t next = context_->blocks().firstNotAbove(space.dx * space.dy * space.dz + 1);
  // The needed support grows with the base: when the smallest base left
  // needs more than the floor has, every block would fail its test.
  if (floorArea < supportNeeded(context_->blocks().smallestBaseFrom(next))) return found;
  const SpaceBounds bounds = boundsOf(space);
  // Only the blocks the coarse index lets through, with boxes enough left,
  // can fit; the rest are passed over 64 at a time.
  const BlockFitIndex::Query candidates =
      context_->blocks().fitIndex().query(bounds.sx, bounds.sy, bounds.sz, countsFit_.data());
  while (found.size() < wanted && next < count) {
    batch.clear();
    // A batch is the next batchSize blocks that may fit; of those, the ones
    // whose base needs more support than the space's floor has (see
    // supportedEnough) would fail their test, and are neither rated nor
    // tested.
    for (std::size_t inBatch = 0;
         inBatch < batchSize && (next = candidates.next(next)) < count; ++next) {
      // The cheap tests first, on the compact sizes; fits() decides.
      if (!mayTake(next, space, bounds)) continue;
      ++inBatch;
      if (floorArea < supportNeeded(blocks[next].baseArea)) continue;
      // Nor are those whose base the floor's boxes do not carry enough of:
      // their tests would fail first thing, whatever their rating.
      if (!supportedEnough(blocks[next], cornerFor(space, blocks[next]), &memo)) continue;
      batch.emplace_back(-evaluate(blocks[next], space), next);
    }
    sortRated(batch);
    // One placement serves the tests that fail.
    BlockPlacement p;
    for (const auto& [score, index] : batch) {
      if (test(index, cornerFor(space, blocks[index]), p, &memo)) {
        found.push_back(std::move(p));
        p = BlockPlacement{};
        if (found.size() >= wanted) break;
      }
    }
  }
  return found;
}

}  // namespace boxvane::engine::deep
