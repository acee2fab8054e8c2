#pragma once
// Settled positions kept at one candidate point, per extent, with the facts
// of the settled space, so that the next box of a run does not ask the
// geometry again where nothing has changed. A kept answer is read again only
// while no box stored since reaches into the space it was read from;
// otherwise it is asked afresh. So the memo never changes a placement, only
// its cost.

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/geometry.h"
#include "engine/orientations.h"
#include "engine/settle.h"
#include "engine/space_facts.h"
#include "model/container_spec.h"

namespace boxvane::engine {

class SettleMemo {
 public:
  struct Answer {
    std::optional<Point3> at;  // nothing when the settled box leaves the container
    SpaceFacts facts;          // of the box at `at`
  };

  // settle(geometry, container, from, size) with the facts of its result.
  // Every call passes the same point and container; the geometry only ever
  // grows between calls. The answer stays valid until the next call.
  Answer& settled(const PlacedGeometry& geometry, const ContainerSpec& container,
                  const Point3& from, const OrientedSize& size);

  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    OrientedSize size;
    Answer answer;
    SettleReach reach;
    std::size_t seenBoxes = 0;  // boxes the answer is known to hold for
    bool reusable = false;
  };

  static bool stillHolds(const Entry& entry, const PlacedGeometry& geometry);

  std::vector<Entry> entries_;
  std::size_t replaceNext_ = 0;
};

}  // namespace boxvane::engine
