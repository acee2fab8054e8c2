// Settling a box from a candidate point, and the record of what it asked.

#include "engine/settle.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/box_relations.h"
#include "engine/placement.h"

namespace boxvane::engine {
namespace {

namespace rel = relations;

// The coordinate slid back to the nearest far face behind it. One question
// is enough: the box whose face is the stop still meets the moved box along
// the two other axes, so asking again from the stop finds at least the stop
// and the slide would end there.
template <typename StopAt>
double slideBack(double start, StopAt stopAt) {
  const double stop = stopAt(start);
  return stop < start - kTolerance ? stop : start;
}

// What a strict overlap of the queries (more than the tolerance) needs of a
// box's span, less this much for rounding.
constexpr double kSlack = kTolerance / 2;
// Far beyond any container: past this the slack no longer covers rounding.
constexpr double kLargest = 1e12;

// A box overlaps the query's span a .. a + d strictly only if its span
// reaches into this one (either sign of either extent).
Span strictOf(double a, double d) {
  const Span s = spanOf(a, d);
  return {s.lo + kTolerance - kSlack, s.hi - kTolerance + kSlack};
}

double askGeometry(const PlacedGeometry& geometry, SettleRecord::Kind kind, const Cuboid& in) {
  switch (kind) {
    case SettleRecord::Kind::drop:
      return geometry.dropHeight(in.x, in.y, in.dx, in.dy);
    case SettleRecord::Kind::slideY:
      return geometry.slideStopY(in);
    case SettleRecord::Kind::slideX:
      break;
  }
  return geometry.slideStopX(in);
}

// By the exact bits, as the replay must ask exactly what was asked.
bool sameBits(const Cuboid& a, const Cuboid& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

void SettleRecord::reset() {
  count_ = 0;
  beginReplay();
}

void SettleRecord::beginReplay() {
  next_ = 0;
  diverged_ = false;
  complete_ = true;
  boundKnown_ = false;
}

void SettleRecord::endReplay() { count_ = next_; }

double SettleRecord::answer(const PlacedGeometry& geometry, Kind kind, const Cuboid& in) {
  if (next_ == kSettleQuestions) {
    // Not recorded, so no later box can be taken in against it.
    complete_ = false;
    return askGeometry(geometry, kind, in);
  }
  Question& q = questions_[next_++];
  if (diverged_ || next_ > count_ || q.kind != kind || !sameBits(q.in, in)) {
    diverged_ = true;
    q = Question{in, askGeometry(geometry, kind, in), kind};
  }
  return q.answer;
}

void ReachHull::add(double x0, double x1, double y0, double y1, double z0) {
  for (const double v : {x0, x1, y0, y1, z0}) {
    if (!(std::fabs(v) < kLargest)) bounded_ = false;
  }
  xLo_ = std::min(xLo_, x0);
  xHi_ = std::max(xHi_, x1);
  yLo_ = std::min(yLo_, y0);
  yHi_ = std::max(yHi_, y1);
  floor_ = std::min(floor_, z0);
}

void ReachHull::merge(const ReachHull& other) {
  bounded_ = bounded_ && other.bounded_;
  xLo_ = std::min(xLo_, other.xLo_);
  xHi_ = std::max(xHi_, other.xHi_);
  yLo_ = std::min(yLo_, other.yLo_);
  yHi_ = std::max(yHi_, other.yHi_);
  floor_ = std::min(floor_, other.floor_);
}

void SettleRecord::findBound() {
  bound_.clear();
  for (std::size_t i = 0; i < count_; ++i) {
    const Question& q = questions_[i];
    const Cuboid& c = q.in;
    switch (q.kind) {
      case Kind::drop: {
        // Boxes over the footprint topping out above the top found.
        const Span sx = strictOf(c.x, c.dx);
        const Span sy = strictOf(c.y, c.dy);
        bound_.add(sx.lo, sx.hi, sy.lo, sy.hi, q.answer - kSlack);
        break;
      }
      case Kind::slideY: {
        // Boxes in the slab with a far face between the stop found and the start.
        const Span sx = strictOf(c.x, c.dx);
        bound_.add(sx.lo, sx.hi, q.answer - kSlack, c.y + kTolerance + kSlack,
                   strictOf(c.z, c.dz).lo);
        break;
      }
      case Kind::slideX: {
        const Span sy = strictOf(c.y, c.dy);
        bound_.add(q.answer - kSlack, c.x + kTolerance + kSlack, sy.lo, sy.hi,
                   strictOf(c.z, c.dz).lo);
        break;
      }
    }
  }
  boundKnown_ = true;
}

bool SettleRecord::takeInExactly(const Cuboid& b) {
  bool changed = false;
  for (std::size_t i = 0; i < count_; ++i) {
    Question& q = questions_[i];
    bool meets = false;
    double value = 0;
    // The geometry's answer is std::max over the boxes that meet, from 0:
    // taking one more box in is one more step of it.
    switch (q.kind) {
      case Kind::drop:
        meets = rel::overFootprint(q.in.x, q.in.y, q.in.dx, q.in.dy, b);
        value = b.z + b.dz;
        break;
      case Kind::slideY:
        meets = rel::stopsSlideY(q.in, b);
        value = b.y + b.dy;
        break;
      case Kind::slideX:
        meets = rel::stopsSlideX(q.in, b);
        value = b.x + b.dx;
        break;
    }
    if (meets && q.answer < value) {
      q.answer = value;
      changed = true;
    }
  }
  return changed;
}

void SettleTrails::forget() {
  if (++generation_ == 0) {
    // Stamps of long ago could pass for the new generation: clear them.
    for (Slot& slot : slots_) slot.generation = 0;
    generation_ = 1;
  }
  used_ = 0;
  notedCount_ = 0;
}

std::size_t SettleTrails::find(const Place& place) const {
  const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
  std::uint64_t h = bits(place.x) * 0x9E3779B97F4A7C15ull;
  h ^= bits(place.y) * 0xC2B2AE3D27D4EB4Full + (h >> 29);
  h ^= bits(place.z) * 0x165667B19E3779F9ull + (h >> 32);
  h ^= static_cast<std::uint64_t>(place.extentRound) * 0x27D4EB2F165667C5ull;
  const std::size_t mask = slots_.size() - 1;
  for (auto at = static_cast<std::size_t>(h ^ (h >> 31)) & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.generation != generation_) return at;
    // By the exact bits, as the rounds ahead compare exactly what they get.
    const Place& p = slot.place;
    if (p.extentRound == place.extentRound && bits(p.x) == bits(place.x) &&
        bits(p.y) == bits(place.y) && bits(p.z) == bits(place.z)) {
      return at;
    }
  }
}

void SettleTrails::grow() {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(std::max<std::size_t>(1024, 2 * old.size()), Slot{});
  for (const Slot& slot : old) {
    if (slot.generation == generation_) slots_[find(slot.place)] = slot;
  }
}

namespace {
// The places of a trail's rounds, and after them the settled places weighed.
int extentRoundOf(int extent, int round) { return extent * (kSettleRounds + 1) + round; }
}  // namespace

const std::optional<Point3>* SettleTrails::endFrom(int extent, int round, double x, double y,
                                                   double z) {
  const Place place{x, y, z, extentRoundOf(extent, round)};
  if (!slots_.empty()) {
    const Slot& slot = slots_[find(place)];
    if (slot.generation == generation_) {
      ++endsFound_;
      return &slot.end;
    }
  }
  if (notedCount_ < kSettleRounds) noted_[notedCount_++] = place;
  return nullptr;
}

bool SettleTrails::add(const Place& place, const std::optional<Point3>& end) {
  if (2 * (used_ + 1) > slots_.size()) grow();
  Slot& slot = slots_[find(place)];
  if (slot.generation == generation_) return false;
  slot = Slot{place, generation_, end};
  ++used_;
  return true;
}

void SettleTrails::ended(const std::optional<Point3>& end) {
  for (std::size_t i = 0; i < notedCount_; ++i) add(noted_[i], end);
  notedCount_ = 0;
}

bool SettleTrails::firstAt(int extent, const Point3& at) {
  return add(Place{at.x, at.y, at.z, extentRoundOf(extent, kSettleRounds)}, std::nullopt);
}

std::optional<Point3> settle(const PlacedGeometry& geometry, const ContainerSpec& container,
                             const Point3& from, const OrientedSize& size, SettleRecord* record,
                             SettleTrails* trails, int extent) {
  using Kind = SettleRecord::Kind;
  const auto ask = [&](Kind kind, const Cuboid& in) {
    return record ? record->answer(geometry, kind, in) : askGeometry(geometry, kind, in);
  };
  const auto dropHeight = [&](double x, double y) {
    return ask(Kind::drop, Cuboid{x, y, 0, size.dx, size.dy, 0});
  };
  if (record) {
    record->beginReplay();
    trails = nullptr;  // the record must hold every question
  }
  double x = std::max(from.x, 0.0);
  double y = std::max(from.y, 0.0);
  double previousZ = std::max(from.z, 0.0);
  // A later round starts with the drop that ended the round before: the
  // same footprint over the same boxes, so it is not asked again.
  double z = dropHeight(x, y);
  for (int round = 0; round < kSettleRounds; ++round) {
    // From a later round on, previousZ is z, so the place is all that
    // the rest of the settle depends on.
    if (trails != nullptr && round > 0) {
      if (const std::optional<Point3>* end = trails->endFrom(extent, round, x, y, z)) {
        const std::optional<Point3> known = *end;
        trails->ended(known);
        return known;
      }
    }
    const double newY = slideBack(y, [&](double at) {
      return ask(Kind::slideY, Cuboid{x, at, z, size.dx, size.dy, size.dz});
    });
    const double newX = slideBack(x, [&](double at) {
      return ask(Kind::slideX, Cuboid{at, newY, z, size.dx, size.dy, size.dz});
    });
    // Nothing slid: the drop would find z again, and every later round
    // would ask this round's questions again with the same answers.
    if (newY == y && newX == x) break;
    const double droppedZ = dropHeight(newX, newY);
    const bool still = std::fabs(droppedZ - previousZ) <= kTolerance &&
                       std::fabs(newY - y) <= kTolerance && std::fabs(newX - x) <= kTolerance;
    // Only y slid, and the box kept its height: the next round would slide
    // along y to the stop it starts from, then ask this round's x question
    // again, and nothing would slide.
    const bool done = still || (newX == x && droppedZ == z);
    x = newX;
    y = newY;
    z = droppedZ;
    previousZ = droppedZ;
    if (done) break;
  }
  if (record) record->endReplay();
  x = std::max(x, 0.0);
  y = std::max(y, 0.0);
  z = std::max(z, 0.0);
  std::optional<Point3> end = Point3{x, y, z};
  if (x + size.dx > container.innerLengthMm() + kTolerance ||
      y + size.dy > container.innerWidthMm() + kTolerance ||
      z + size.dz > container.innerHeightMm() + kTolerance) {
    end = std::nullopt;
  }
  if (trails != nullptr) trails->ended(end);
  return end;
}

std::optional<Point3> settle(const ContainerPackState& state, const Point3& from,
                             const OrientedSize& size) {
  return settle(state.geometry(), state.container(), from, size);
}

}  // namespace boxvane::engine
