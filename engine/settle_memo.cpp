#include "engine/settle_memo.h"

#include <algorithm>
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
  lastFound_ = 0;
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

SettleMemo::Kept SettleMemo::refresh(Entry& entry, std::span<const GeometryBox> boxes) {
  const std::size_t count = boxes.size();
  if (!entry.reusable || entry.seenBoxes > count || count - entry.seenBoxes > kMaxRecheck) {
    return Kept::unknown;
  }
  bool changed = false;
  bool factsHold = true;
  for (std::size_t i = entry.seenBoxes; i < count; ++i) {
    const Cuboid& b = boxes[i].space;
    const BoxSpans spans = spansOf(b);
    // Every box goes in, so that the record is up to date for the replay.
    if (entry.record.takeIn(b, spans)) changed = true;
    if (factsHold && entry.answer.at && entry.near.reachedBy(spans)) factsHold = false;
  }
  if (changed) return Kept::changed;
  if (!factsHold) entry.answer.facts = SpaceFacts{};
  return Kept::holds;
}

SettleMemo::Answer& SettleMemo::settled(const PlacedGeometry& geometry,
                                        const ContainerSpec& container, const Point3& from,
                                        const OrientedSize& size) {
  Entry* entry = nullptr;
  const std::size_t extents = sizes_.size();
  std::size_t i = lastFound_;
  for (std::size_t k = 0; k < extents; ++k) {
    if (++i >= extents) i = 0;
    if (sameBits(sizes_[i], size)) {
      entry = &entries_[i];
      lastFound_ = i;
      break;
    }
  }
  const std::span<const GeometryBox> boxes = geometry.boxes();
  Kept kept = Kept::unknown;
  if (entry) {
    kept = refresh(*entry, boxes);
    if (kept == Kept::holds) {
      entry->seenBoxes = boxes.size();
      return entry->answer;
    }
  } else if (entries_.size() < kMaxExtents) {
    lastFound_ = sizes_.size();
    sizes_.push_back(size);
    entry = &entries_.emplace_back();
  } else {
    lastFound_ = replaceNext_;
    sizes_[replaceNext_] = size;
    entry = &entries_[replaceNext_];
    replaceNext_ = (replaceNext_ + 1) % kMaxExtents;
  }
  if (kept == Kept::unknown) entry->record.reset();
  entry->answer = Answer{};
  entry->answer.at = settle(geometry, container, from, size, &entry->record);
  entry->reusable = finite(from, size);
  if (const auto& at = entry->answer.at) {
    // Wider than the tolerance, so a box that can touch the settled box by
    // the tests' 0.5 mm reaches in whatever the rounding.
    constexpr double kNearMargin = 1.0;
    const double x0 = std::min(at->x, at->x + size.dx), x1 = std::max(at->x, at->x + size.dx);
    const double y0 = std::min(at->y, at->y + size.dy), y1 = std::max(at->y, at->y + size.dy);
    const double z0 = std::min(at->z, at->z + size.dz), z1 = std::max(at->z, at->z + size.dz);
    entry->near = Near{x0 - kNearMargin, x1 + kNearMargin, y0 - kNearMargin,
                       y1 + kNearMargin, z0 - kNearMargin, z1 + kNearMargin};
  }
  entry->seenBoxes = geometry.size();
  return entry->answer;
}

}  // namespace boxvane::engine
