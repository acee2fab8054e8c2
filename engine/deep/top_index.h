#pragma once
// The placed boxes of a deep-search state filed by their top height rounded
// to whole millimetres, in one flat sorted list with their footprints: the
// boxes that may carry a box are found by two binary searches and those
// beside its base passed over without reading the boxes, and a state's
// copy is one allocation.

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace boxvane::engine::deep {

class TopIndex {
 public:
  struct Entry {
    long long key;  // top height, whole millimetres
    // The footprint: x .. x + dx and y .. y + dy as the box gives them.
    double x0, x1, y0, y1;
    std::uint32_t index;  // the box, in the order placed
    // No footprint overlap at all with x .. xEnd, y .. yEnd (so none by
    // more than the tolerance either).
    bool besides(double x, double xEnd, double y, double yEnd) const {
      return (x1 <= x) | (x0 >= xEnd) | (y1 <= y) | (y0 >= yEnd);
    }
  };

  // Boxes are added in the order placed.
  void add(long long key, double x, double dx, double y, double dy, std::uint32_t index) {
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), key,
                                     [](long long k, const Entry& e) { return k < e.key; });
    entries_.insert(at, Entry{key, x, x + dx, y, y + dy, index});
  }

  // The boxes with keys key - 1 to key + 1, by key and within one key in
  // the order placed.
  std::span<const Entry> around(long long key) const {
    const auto lo = std::lower_bound(entries_.begin(), entries_.end(), key - 1,
                                     [](const Entry& e, long long k) { return e.key < k; });
    const auto hi = std::upper_bound(lo, entries_.end(), key + 1,
                                     [](long long k, const Entry& e) { return k < e.key; });
    return {lo, hi};
  }

 private:
  std::vector<Entry> entries_;
};

}  // namespace boxvane::engine::deep
