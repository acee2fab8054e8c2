#pragma once
// Settling: a box dropped from a candidate point falls onto what is under its
// footprint, then slides back toward y = 0 and x = 0 until something stops it.

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

#include "engine/geometry.h"
#include "engine/orientations.h"
#include "model/container_spec.h"

namespace boxvane::engine {

// The rounds a settle takes at most, and so the questions it asks: the first
// drop, then per round a slide along y, one along x and a drop.
inline constexpr int kSettleRounds = 4;
inline constexpr std::size_t kSettleQuestions = 1 + 3 * kSettleRounds;

// A box's extent along each axis, low to high, worked out once for all the
// records a new box is taken into; `nan` when any of its values is NaN.
struct BoxSpans {
  double x0, x1, y0, y1, z0, z1;
  bool nan;
};

// a .. a + d from low to high, either sign of d.
struct Span {
  double lo, hi;
};
inline Span spanOf(double a, double d) { return d >= 0 ? Span{a, a + d} : Span{a + d, a}; }

inline BoxSpans spansOf(const Cuboid& b) {
  const Span x = spanOf(b.x, b.dx), y = spanOf(b.y, b.dy), z = spanOf(b.z, b.dz);
  return {x.lo, x.hi, y.lo, y.hi, z.lo, z.hi, std::isnan(b.x + b.dx + b.y + b.dy + b.z + b.dz)};
}

// A space open upward, holding every box that could change some answers:
// a box whose spans lie outside it changes none of them. Unbounded once any
// value in it is not an ordinary finite number, and then it holds every box.
class ReachHull {
 public:
  void clear() { *this = ReachHull(); }
  // Takes in the space x0 .. x1, y0 .. y1, from z0 up.
  void add(double x0, double x1, double y0, double y1, double z0);
  void merge(const ReachHull& other);
  bool reachedBy(const BoxSpans& s) const {
    // NaN compares false here, so such a box reaches.
    return !bounded_ ||
           !(s.x0 >= xHi_ || s.x1 <= xLo_ || s.y0 >= yHi_ || s.y1 <= yLo_ || s.z1 <= floor_);
  }

 private:
  static constexpr double kInfinity = std::numeric_limits<double>::infinity();
  double xLo_ = kInfinity, xHi_ = -kInfinity;
  double yLo_ = kInfinity, yHi_ = -kInfinity;
  double floor_ = kInfinity;
  bool bounded_ = true;
};

// The questions one settle asked the geometry, with their answers, so that
// the same settle can be worked out again without asking what still holds.
// Every answer is the largest value over the boxes that meet its question
// (a top, a far face), so a box stored later changes it exactly when it
// meets the question with a larger value: the answer can be brought up to
// date box by box. Settling again replays the record: a question asked with
// the very inputs recorded takes the recorded answer, and from the first
// one that differs the geometry is asked.
class SettleRecord {
 public:
  enum class Kind : unsigned char { drop, slideY, slideX };

  // Forgets every question.
  void reset();

  // Takes in a box stored since the settle (`spans` being its spans): true
  // when it changed an answer, which is then brought up to date.
  bool takeIn(const Cuboid& b, const BoxSpans& spans) {
    if (!complete_) return true;
    if (!bound().reachedBy(spans)) return false;
    return takeInExactly(b);
  }

  // Holds every box that could change an answer; worked out when first
  // asked for after a settle, as many records never meet a later box.
  const ReachHull& bound() {
    if (!boundKnown_) findBound();
    return bound_;
  }

  // For settle(): the answer to the next question, recorded or asked.
  // A drop's inputs are its footprint, with z and dz left 0.
  void beginReplay();
  double answer(const PlacedGeometry& geometry, Kind kind, const Cuboid& in);
  void endReplay();

 private:
  struct Question {
    Cuboid in;
    double answer = 0;
    Kind kind = Kind::drop;
  };
  // The bound over the spaces of the boxes that could change each question.
  void findBound();
  bool takeInExactly(const Cuboid& b);

  Question questions_[kSettleQuestions];
  std::size_t count_ = 0;
  std::size_t next_ = 0;  // replaying: the next question
  bool diverged_ = false;
  bool complete_ = true;  // every question of the settle is recorded
  bool boundKnown_ = false;
  ReachHull bound_;
};

// Where the settles of a few extents in one geometry stood at the start of
// each later round, and where they ended. From the start of a later round a
// settle goes on from its place alone, whatever point it came from; settles
// from many points of one scan meet there (against the same wall, on the
// same top), so a settle reaching a place another passed through ends as
// that one did. Valid while the geometry and the container stay as they
// were: forget() before anything changes.
class SettleTrails {
 public:
  static constexpr int kExtents = 6;

  // Forgets every trail.
  void forget();

  // For settle(), at the start of a round after the first: the end of a
  // settle of extent `extent` (0 to kExtents - 1) that started round
  // `round` at (x, y, z), when one was seen; otherwise nothing, and the
  // place is noted for the end of this settle.
  const std::optional<Point3>* endFrom(int extent, int round, double x, double y, double z);
  // For settle(): the end of the settle whose places were noted.
  void ended(const std::optional<Point3>& end);

  // For the scan that settles: true the first time a settled place of the
  // extent is asked for, false after. A place settled again is the same
  // candidate, so the scan has weighed it already.
  bool firstAt(int extent, const Point3& at);

  // How many settles a trail has ended since the trails were made.
  std::size_t endsFound() const { return endsFound_; }

 private:
  struct Place {
    double x = 0, y = 0, z = 0;
    int extentRound = 0;
  };
  struct Slot {
    Place place;
    unsigned generation = 0;  // empty unless the trails' own
    std::optional<Point3> end;
  };
  // The slot holding the place, or the empty one where it would go.
  std::size_t find(const Place& place) const;
  void grow();
  // Puts the place in with its end; false when it was in already.
  bool add(const Place& place, const std::optional<Point3>& end);

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
  unsigned generation_ = 1;
  Place noted_[kSettleRounds];
  std::size_t notedCount_ = 0;
  std::size_t endsFound_ = 0;
};

// Drop the extent from the point, slide it back along y then x, up to
// kSettleRounds rounds; nothing when the settled box leaves the container.
// With a record, the questions go through it and it holds them afterwards.
// With trails (and no record), a settle that reaches a place of a trail
// ends there; `extent` tells the extents of one scan apart.
std::optional<Point3> settle(const PlacedGeometry& geometry, const ContainerSpec& container,
                             const Point3& from, const OrientedSize& size,
                             SettleRecord* record = nullptr, SettleTrails* trails = nullptr,
                             int extent = 0);

}  // namespace boxvane::engine
