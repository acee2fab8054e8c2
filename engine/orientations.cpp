/*
 * Works out the space a box takes in each orientation, which orientations its rules permit, and
 * the reason to give when a box was left over. The usable set and the reason lookup share
 * isUsable, so both judge the allow flag and the face marks alike. Sizes come from orientedSize
 * with the clearance already added. Nothing here keeps state between calls, and both loops follow
 * the order of kOrientations.
 */
#include "engine/orientations.h"

#include "model/packing_plan.h"

namespace boxvane::engine {
namespace {

constexpr double kFitTolerance = 0.5;

// Condition of one face mark: `required` asks for `property`, `forbidden` for its negation.
bool markHolds(FaceMark mark, bool property) {
  switch (mark) {
    case FaceMark::required:
      return property;
    case FaceMark::forbidden:
      return !property;
    case FaceMark::any:
      break;
  }
  return true;
}

bool isUsable(const BoxType& box, OrientationId o) {
  const OrientationRule& rule = box.rules().rule(o);
  return rule.allow && passesFaceTest(o, rule);
}

}  // namespace

std::optional<OrientedSize> orientedSize(const BoxType& box, OrientationId o, double marginMm) {
  const OrientationInfo& row = info(o);
  const double clearance = 2 * marginMm;
  const OrientedSize size{box.loadDimension(row.depth) + clearance,
                          box.loadDimension(row.across) + clearance,
                          box.loadDimension(row.vertical) + clearance};
  // Written as !(> 0) so that a NaN dimension is unusable too.
  if (!(size.dx > 0) || !(size.dy > 0) || !(size.dz > 0)) return std::nullopt;
  return size;
}

// Bottom and top are both tested against upright, head and tail against lengthwise. Bottom
// required with top forbidden therefore rules out every orientation.
bool passesFaceTest(OrientationId o, const OrientationRule& rule) {
  const bool upright = isUpright(o);
  const bool lengthwise = isLengthwise(o);
  return markHolds(rule.bottom, upright) && markHolds(rule.top, upright) &&
         markHolds(rule.head, lengthwise) && markHolds(rule.tail, lengthwise);
}

UsableOrientationSet::UsableOrientationSet(const BoxType& box, double marginMm) {
  for (const OrientationInfo& row : kOrientations) {
    if (!isUsable(box, row.member)) continue;
    if (const auto size = orientedSize(box, row.member, marginMm)) {
      items_[count_++] = UsableOrientation{row.member, *size};
    }
  }
}

std::vector<UsableOrientation> usableOrientations(const BoxType& box, double marginMm) {
  const UsableOrientationSet set(box, marginMm);
  return {set.begin(), set.end()};
}

std::string_view unplaceableReason(const BoxType& box, const ContainerSpec& container) {
  if (!box.rules().anyAllowed()) return kReasonNoOrientation;
  for (const OrientationInfo& row : kOrientations) {
    if (!isUsable(box, row.member)) continue;
    if (box.loadDimension(row.depth) <= container.innerLengthMm() + kFitTolerance &&
        box.loadDimension(row.across) <= container.innerWidthMm() + kFitTolerance &&
        box.loadDimension(row.vertical) <= container.innerHeightMm() + kFitTolerance) {
      // One usable orientation within the container's inner dimensions is enough: the box type is
      // then not too large, so space is given as the reason.
      return kReasonNoRoom;
    }
  }
  return kReasonTooLarge;
}

}  // namespace boxvane::engine
