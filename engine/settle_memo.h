#pragma once
// Settled positions kept at one candidate point, per extent, with the facts
// of the settled space, so that the next box of a run does not ask the
// geometry again where nothing has changed. A kept answer keeps the record
// of its settle; the boxes stored since are taken into the record's
// answers, and only when one changed is the settle worked out again, asking
// the geometry from the first question whose inputs moved. So the memo
// never changes a placement, only its cost.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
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

  // Forgets every answer; the storage stays for the next point.
  void clear();

 private:
  // The settled box widened by more than the tolerance: the facts' tests meet
  // only boxes reaching into it (touching ones included).
  struct Near {
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0, z0 = 0, z1 = 0;
    bool reachedBy(const BoxSpans& s) const {
      return s.nan || (s.x0 < x1 && s.x1 > x0 && s.y0 < y1 && s.y1 > y0 && s.z0 < z1 && s.z1 > z0);
    }
  };
  struct Entry {
    Answer answer;
    SettleRecord record;
    Near near;
    std::size_t seenBoxes = 0;  // boxes the answer is known to hold for
    bool reusable = false;
  };

  enum class Kept { holds, changed, unknown };
  // Takes the boxes stored since into the entry's record: whether its
  // position still holds, or must be settled again from the updated
  // record, or afresh. Its facts are forgotten when they may have changed.
  static Kept refresh(Entry& entry, std::span<const GeometryBox> boxes);

  // Parallel; the extents apart, as they are what every call searches.
  std::vector<OrientedSize> sizes_;
  std::vector<Entry> entries_;
  std::size_t replaceNext_ = 0;
  // Where the last extent was found: a run asks the same extents in the
  // same order at a point, so the next one is usually the next entry.
  std::size_t lastFound_ = 0;
};

// Memos by handle, so that a sorted point list moves four-byte handles
// instead of memos; a released memo is cleared and handed out again.
class SettleMemoPool {
 public:
  using Handle = std::uint32_t;
  Handle acquire();
  void release(Handle handle);
  SettleMemo& at(Handle handle) { return memos_[handle]; }

 private:
  std::vector<SettleMemo> memos_;
  std::vector<Handle> free_;
};

// The memos of a state's points, by point index; empty for a state that
// keeps none.
class PointMemos {
 public:
  PointMemos() = default;
  PointMemos(SettleMemoPool& pool, const std::vector<SettleMemoPool::Handle>& handles)
      : pool_(&pool), handles_(&handles) {}
  bool empty() const { return pool_ == nullptr; }
  SettleMemo& at(std::size_t point) { return pool_->at((*handles_)[point]); }

 private:
  SettleMemoPool* pool_ = nullptr;
  const std::vector<SettleMemoPool::Handle>* handles_ = nullptr;
};

}  // namespace boxvane::engine
