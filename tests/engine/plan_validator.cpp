/*
 * Replays a container load in list order and gathers a text for each rule a box breaks, so one run
 * can report many problems. For each box it finds the type by id, compares the recorded data with
 * that type, then checks the walls and door, the boxes before it in the list, and the running
 * weight. Because a box is held against earlier boxes alone, the list has to be in loading order:
 * a supporter listed after the box it carries does not count. The checks share the load by index
 * and append to one problem list, which becomes the result.
 */
#include "tests/engine/plan_validator.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace boxvane::engine_test {
namespace {

// Slack in millimetres for contact, overlap and wall tests, and in kilograms for the payload. An
// overlap of 0.5 passes and one of 0.6 is reported.
constexpr double kTol = 0.5;

// Length shared by the intervals a .. a + ad and b .. b + bd (negative when apart).
double shared(double a, double ad, double b, double bd) {
  // Intervals that just touch give 0. For example 0 .. 600 and 599.4 .. 1199.4 share 0.6, while 0
  // .. 600 and 700 .. 1300 give -100.
  return std::min(a + ad, b + bd) - std::max(a, b);
}

// Returns the first type with this id, or null if there is none. The pointer leads into the
// caller's span and must not outlive it.
const BoxType* findType(std::span<const BoxType> types, const std::string& id) {
  for (const BoxType& t : types) {
    if (t.id() == id) return &t;
  }
  return nullptr;
}

double edgeLength(const BoxType& t, BoxEdge e) {
  switch (e) {
    case BoxEdge::length:
      return t.loadLengthMm();
    case BoxEdge::width:
      return t.loadWidthMm();
    case BoxEdge::height:
      // Height leaves the switch for the return below, which gives the function a result on every
      // path.
      break;
  }
  return t.loadHeightMm();
}

// A mark other than any must agree with the property. With the property false, required gives true
// == false and fails, while forbidden gives false == false and passes.
bool markOk(FaceMark m, bool property) {
  return m == FaceMark::any || (m == FaceMark::required) == property;
}

// Rule allows the orientation and its face marks agree with it.
bool orientationAllowed(const BoxType& t, OrientationId o) {
  const OrientationRule& r = t.rules().rule(o);
  // The enumerator's value is the row index, so the table and OrientationId must keep the same
  // order.
  const OrientationInfo& row = kOrientations[static_cast<int>(o)];
  // Bottom and top marks depend on whether the height edge stands vertical, head and tail marks on
  // whether the length edge runs along the depth. A rule with head forbidden therefore rejects an
  // orientation that lays the length along the depth.
  const bool upright = row.vertical == BoxEdge::height;
  const bool lengthwise = row.depth == BoxEdge::length;
  return r.allow && markOk(r.bottom, upright) && markOk(r.top, upright) &&
         markOk(r.head, lengthwise) && markOk(r.tail, lengthwise);
}

// Refers to the caller's load, options and types, which must outlive it. It serves one run, since
// the problem list is not cleared between runs.
class Validator {
 public:
  Validator(const ContainerLoad& load, const PackOptions& options,
            std::span<const BoxType> types, const ValidationRules& rules)
      : load_(load), options_(options), types_(types), rules_(rules) {}

  std::vector<std::string> run() {
    const auto& boxes = load_.placed();
    double loaded = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const PlacedBox& b = boxes[i];
      // Sequences start at 1, so the box at index 2 must carry 3.
      if (b.sequence() != static_cast<int>(i) + 1) fail(i, "sequence out of order");
      const BoxType* type = findType(types_, b.boxId());
      if (type == nullptr) {
        fail(i, "unknown box type " + b.boxId());
        // The remaining checks need the type's rules and edges, so they are skipped, and the box's
        // weight stays out of the running sum.
        continue;
      }
      checkRecord(i, *type);
      checkInside(i);
      checkOverlaps(i);
      checkSupportAndCounters(i, *type);
      loaded += b.weightKg();
      const double payload = load_.container().maxPayloadKg();
      // A payload of zero or less sets no limit. With a limit of 39 and boxes of 10 kg, the fourth
      // brings the sum to 40, above 39.5, and is reported; later boxes are too while the sum stays
      // above.
      if (options_.enableWeightCheck() && payload > 0 && loaded > payload + kTol) {
        fail(i, "payload exceeded");
      }
    }
    return problems_;
  }

 private:
  void fail(std::size_t i, const std::string& what) {
    std::ostringstream text;
    const PlacedBox& b = load_.placed()[i];
    // The number comes from the list position, not the recorded sequence, so it still points at
    // the right box when that sequence is wrong.
    text << "box #" << i + 1 << " (" << b.boxId() << " " << memberName(b.orientation()) << " at "
         << b.x() << "," << b.y() << "," << b.z() << " size " << b.dx() << "x" << b.dy() << "x"
         << b.dz() << "): " << what;
    problems_.push_back(text.str());
  }

  void checkRecord(std::size_t i, const BoxType& t) {
    const PlacedBox& b = load_.placed()[i];
    // Compared exactly, weight included: a placed box must carry the very values of its type.
    if (b.boxName() != t.name() || b.colorValue() != t.colorValue() ||
        b.weightKg() != t.grossWeightKg()) {
      fail(i, "name, colour or weight differ from the box type");
    }
    if (!orientationAllowed(t, b.orientation())) fail(i, "orientation not allowed");
    const OrientationInfo& row = kOrientations[static_cast<int>(b.orientation())];
    // The recorded extent includes the margin on both sides, so a 600 edge with a margin of 5 must
    // appear as 610. The 1e-6 below absorbs floating-point rounding only.
    const double m2 = 2 * options_.marginMm();
    if (std::fabs(b.dx() - (edgeLength(t, row.depth) + m2)) > 1e-6 ||
        std::fabs(b.dy() - (edgeLength(t, row.across) + m2)) > 1e-6 ||
        std::fabs(b.dz() - (edgeLength(t, row.vertical) + m2)) > 1e-6) {
      fail(i, "extent does not match the orientation");
    }
  }

  void checkInside(std::size_t i) {
    const PlacedBox& b = load_.placed()[i];
    const ContainerSpec& c = load_.container();
    if (b.x() < -kTol || b.y() < -kTol || b.z() < -kTol ||
        b.x() + b.dx() > c.innerLengthMm() + kTol || b.y() + b.dy() > c.innerWidthMm() + kTol ||
        b.z() + b.dz() > c.innerHeightMm() + kTol) {
      fail(i, "outside the container");
    }
    // The box passes the door as it will stand, so its y extent meets the door width and its z
    // extent the door height. A door size of zero or less sets no limit.
    if (options_.enableDoorCheck() &&
        ((c.doorWidthMm() > 0 && b.dy() > c.doorWidthMm() + kTol) ||
         (c.doorHeightMm() > 0 && b.dz() > c.doorHeightMm() + kTol))) {
      fail(i, "does not pass the door");
    }
  }

  void checkOverlaps(std::size_t i) {
    const auto& boxes = load_.placed();
    const PlacedBox& a = boxes[i];
    // Looking back only reports an overlapping pair once, under the later box.
    for (std::size_t j = 0; j < i; ++j) {
      const PlacedBox& b = boxes[j];
      // Boxes collide only if they share length on all three axes; neighbours that touch face to
      // face share about 0 on one of them.
      if (shared(a.x(), a.dx(), b.x(), b.dx()) > kTol &&
          shared(a.y(), a.dy(), b.y(), b.dy()) > kTol &&
          shared(a.z(), a.dz(), b.z(), b.dz()) > kTol) {
        fail(i, "overlaps box #" + std::to_string(j + 1));
      }
    }
  }

  // Supporters, touching rows and counters, from the boxes loaded before it.
  void checkSupportAndCounters(std::size_t i, const BoxType& t) {
    const auto& boxes = load_.placed();
    const PlacedBox& a = boxes[i];
    const OrientationRule& rule = t.rules().rule(a.orientation());
    double area = 0;
    int level = 0;
    int deep = 0;
    int horz = 0;
    for (std::size_t j = 0; j < i; ++j) {
      const PlacedBox& b = boxes[j];
      const double ox = shared(a.x(), a.dx(), b.x(), b.dx());
      const double oy = shared(a.y(), a.dy(), b.y(), b.dy());
      const double oz = shared(a.z(), a.dz(), b.z(), b.dz());
      // A supporter's top lies within the tolerance of this box's underside and their footprints
      // overlap. A box on the floor has no supporters and keeps level 0.
      if (a.z() > kTol && std::fabs(b.z() + b.dz() - a.z()) <= kTol && ox > kTol && oy > kTol) {
        area += ox * oy;
        level = std::max(level, b.stackLevel() + 1);
        const BoxType* bt = findType(types_, b.boxId());
        // A supporter of unknown type counts as carrying 100, because run() has already reported
        // it.
        const int carries = bt ? bt->rules().rule(b.orientation()).supportStackClass : 100;
        if (options_.enableStackClassCheck() && carries < t.stackClass()) {
          fail(i, "rests on box #" + std::to_string(j + 1) + " of a lower stack class");
        }
      }
      // The earlier box must end where this one begins. The index is one more than the highest
      // recorded among such neighbours, and 0 without one.
      if (std::fabs(b.x() + b.dx() - a.x()) <= kTol && oy > kTol && oz > kTol) {
        deep = std::max(deep, b.deepIndex() + 1);
      }
      if (std::fabs(b.y() + b.dy() - a.y()) <= kTol && ox > kTol && oz > kTol) {
        horz = std::max(horz, b.horzIndex() + 1);
      }
    }
    if (options_.enableSupportCheck() && a.z() > kTol) {
      const double base = a.dx() * a.dy();
      // An empty base counts as unsupported and avoids a division by zero.
      const double ratio = base > 0 ? area / base : 0;
      if (ratio < options_.minSupportRatio() - 1e-6) fail(i, "not supported enough");
    }
    if (rules_.exactCounters &&
        (a.stackLevel() != level || a.deepIndex() != deep || a.horzIndex() != horz)) {
      fail(i, "counters " + std::to_string(a.stackLevel()) + "/" + std::to_string(a.deepIndex()) +
                  "/" + std::to_string(a.horzIndex()) + " but neighbours give " +
                  std::to_string(level) + "/" + std::to_string(deep) + "/" +
                  std::to_string(horz));
    }
    // Counters start at 0, so a limit of n admits 0 to n - 1: with maxPlaceVert 1, level 1 is
    // already too high. The limits test the recorded counters, so they also work when
    // exactCounters is off.
    if (a.stackLevel() >= rule.maxPlaceVert) {
      fail(i, "stacked higher than the rule allows");
    }
    if (a.deepIndex() >= rule.maxPlaceDeep || a.horzIndex() >= rule.maxPlaceHorz) {
      fail(i, "row longer than the rule allows");
    }
  }

  const ContainerLoad& load_;
  const PackOptions& options_;
  std::span<const BoxType> types_;
  ValidationRules rules_;
  std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> validateLoad(const ContainerLoad& load, const PackOptions& options,
                                      std::span<const BoxType> boxTypes,
                                      const ValidationRules& rules) {
  return Validator(load, options, boxTypes, rules).run();
}

}  // namespace boxvane::engine_test
