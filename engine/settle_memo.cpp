#include "engine/settle_memo.h"

#include <bit>
#include <cmath>

namespace boxvane::engine {
namespace {

// Past this many boxes stored since an answer was last known to hold,
// settling afresh costs less than checking them all.
constexpr std::size_t kMaxRecheck = 64;
// A full memo is emptied: points come and go, so old entries are mostly dead.
constexpr std::size_t kMaxEntries = std::size_t{1} << 15;

bool finite(const Point3& p, const OrientedSize& s) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) &&
         std::isfinite(s.dx) && std::isfinite(s.dy) && std::isfinite(s.dz);
}

}  // namespace

std::size_t SettleMemo::KeyHash::operator()(const Key& key) const {
  std::uint64_t h = 0x9E3779B97F4A7C15ull;
  for (const std::uint64_t word : key) {
    h ^= word + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    h *= 0xBF58476D1CE4E5B9ull;
  }
  return static_cast<std::size_t>(h ^ (h >> 31));
}

bool SettleMemo::stillHolds(const Entry& entry, const PlacedGeometry& geometry) {
  const std::size_t count = geometry.size();
  if (!entry.reusable || entry.seenBoxes > count || count - entry.seenBoxes > kMaxRecheck) {
    return false;
  }
  for (std::size_t i = entry.seenBoxes; i < count; ++i) {
    if (entry.reach.reachedBy(geometry.at(i).space)) return false;
  }
  return true;
}

SettleMemo::Answer& SettleMemo::settled(const PlacedGeometry& geometry,
                                        const ContainerSpec& container, const Point3& from,
                                        const OrientedSize& size) {
  // Keyed by the exact bits: -0 and 0 may settle to differently signed zeros.
  const Key key{std::bit_cast<std::uint64_t>(from.x),  std::bit_cast<std::uint64_t>(from.y),
                std::bit_cast<std::uint64_t>(from.z),  std::bit_cast<std::uint64_t>(size.dx),
                std::bit_cast<std::uint64_t>(size.dy), std::bit_cast<std::uint64_t>(size.dz)};
  if (entries_.size() >= kMaxEntries && !entries_.contains(key)) entries_.clear();
  auto [it, fresh] = entries_.try_emplace(key);
  Entry& entry = it->second;
  if (!fresh && stillHolds(entry, geometry)) {
    entry.seenBoxes = geometry.size();
    return entry.answer;
  }
  entry = Entry{};
  entry.answer.at = settle(geometry, container, from, size, &entry.reach);
  entry.reusable = finite(from, size) && entry.reach.bounded();
  entry.seenBoxes = geometry.size();
  return entry.answer;
}

}  // namespace boxvane::engine
