#pragma once
// The support areas already worked out for the bases tried in one space:
// many blocks there share a footprint (the same columns in more layers, or
// with another block on top), and the area under a base depends on nothing
// else. A table with a slot per footprint of the blocks; one table per
// thread serves one space after another: begin() forgets what it held
// without clearing it.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/deep/top_index.h"

namespace boxvane::engine::deep {

class SupportMemo {
 public:
  // Forgets every base stored; `bound` is at least the support area under
  // any base the space may take.
  void begin(double bound) {
    bound_ = bound;
    carriers_.clear();
    region_ = Region{};
    if (++round_ == 0) {
      std::fill(slots_.begin(), slots_.end(), Slot{});
      round_ = 1;
    }
  }
  double bound() const { return bound_; }
  void setBound(double bound) { bound_ = bound; }
  // The placed boxes that may carry a base within x0 .. x1, y0 .. y1 at
  // height z (a superset, in the order the support query walks them),
  // so the query for such a base walks these few rather than every box
  // around that height.
  struct Region {
    double x0 = 0, x1 = -1, y0 = 0, y1 = -1, z = -1;
  };
  std::vector<TopIndex::Entry>& carriers() { return carriers_; }
  void setRegion(const Region& r) { region_ = r; }
  // The carriers when a footprint lies within their region; nullptr
  // otherwise (or before setRegion).
  const std::vector<TopIndex::Entry>* carriersOf(double x, double y, double z, double dx,
                                                 double dy) const {
    if (z == region_.z && x >= region_.x0 && x + dx <= region_.x1 && y >= region_.y0 &&
        y + dy <= region_.y1) {
      return &carriers_;
    }
    return nullptr;
  }
  // The area stored for this base since begin(), or nullptr. `key` picks
  // its slot: the search passes the index of the block's footprint
  // (Block::footprint), which within one space gives one corner, so the
  // bases tried there never take each other's slots.
  const double* find(std::size_t key, double x, double y, double z, double dx, double dy) const {
    if (key >= slots_.size()) return nullptr;
    const Slot& s = slots_[key];
    if (s.round == round_ && s.x == x && s.y == y && s.z == z && s.dx == dx && s.dy == dy) return &s.area;
    return nullptr;
  }
  void store(std::size_t key, double x, double y, double z, double dx, double dy, double area) {
    if (key >= slots_.size()) slots_.resize(std::max(key + 1, 2 * slots_.size()));
    slots_[key] = Slot{x, y, z, dx, dy, area, round_};
  }

 private:
  struct Slot {
    double x = 0, y = 0, z = 0, dx = 0, dy = 0, area = 0;
    std::uint32_t round = 0;  // the round it was stored in; 0 never
  };
  std::vector<Slot> slots_;
  std::uint32_t round_ = 1;
  double bound_ = 0;
  std::vector<TopIndex::Entry> carriers_;
  Region region_;
};

}  // namespace boxvane::engine::deep
