#include "engine/settle_memo.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace boxvane::engine {
namespace {

// Past this many boxes stored since an answer was last known to hold,
// settling afresh costs less than checking them all.
constexpr std::size_t kMaxRecheck = 64;
// Extents kept per point: a fill run places the boxes of one type after
// another, so the last few types' orientations are what comes back.
constexpr std::size_t kMaxExtents = 12;

bool finite(const Point3& p, const OrientedSize& s) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) &&
         std::isfinite(s.dx) && std::isfinite(s.dy) && std::isfinite(s.dz);
}

// By the exact bits: -0 and 0 may settle to differently signed zeros.
bool sameBits(const OrientedSize& a, const OrientedSize& b) {
  return std::bit_cast<std::uint64_t>(a.dx) == std::bit_cast<std::uint64_t>(b.dx) &&
         std::bit_cast<std::uint64_t>(a.dy) == std::bit_cast<std::uint64_t>(b.dy) &&
         std::bit_cast<std::uint64_t>(a.dz) == std::bit_cast<std::uint64_t>(b.dz);
}

}  // namespace

void SettleMemo::clear() {
  sizes_.clear();
  entries_.clear();
  replaceNext_ = 0;
}

SettleMemoPool::Handle SettleMemoPool::acquire() {
  if (!free_.empty()) {
    const Handle handle = free_.back();
    free_.pop_back();
    return handle;
  }
  memos_.emplace_back();
  return static_cast<Handle>(memos_.size() - 1);
}

void SettleMemoPool::release(Handle handle) {
  memos_[handle].clear();
  free_.push_back(handle);
}

bool SettleMemo::stillHolds(const Entry& entry, std::span<const GeometryBox> boxes) {
  const std::size_t count = boxes.size();
  if (!entry.reusable || entry.seenBoxes > count || count - entry.seenBoxes > kMaxRecheck) {
    return false;
  }
  for (std::size_t i = entry.seenBoxes; i < count; ++i) {
    if (entry.reach.reachedBy(boxes[i].space)) return false;
  }
  return true;
}

SettleMemo::Answer& SettleMemo::settled(const PlacedGeometry& geometry,
                                        const ContainerSpec& container, const Point3& from,
                                        const OrientedSize& size) {
  Entry* entry = nullptr;
  for (std::size_t i = 0; i < sizes_.size(); ++i) {
    if (sameBits(sizes_[i], size)) {
      entry = &entries_[i];
      break;
    }
  }
  const std::span<const GeometryBox> boxes = geometry.boxes();
  if (entry && stillHolds(*entry, boxes)) {
    entry->seenBoxes = boxes.size();
    return entry->answer;
  }
  if (!entry) {
    if (entries_.size() < kMaxExtents) {
      sizes_.push_back(size);
      entry = &entries_.emplace_back();
    } else {
      sizes_[replaceNext_] = size;
      entry = &entries_[replaceNext_];
      replaceNext_ = (replaceNext_ + 1) % kMaxExtents;
    }
  }
  entry->answer = Answer{};
  entry->reach.reset();
  entry->answer.at = settle(geometry, container, from, size, &entry->reach);
  entry->reusable = finite(from, size) && entry->reach.bounded();
  entry->seenBoxes = geometry.size();
  return entry->answer;
}

}  // namespace boxvane::engine
