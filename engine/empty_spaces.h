#pragma once
// The empty room of a container as maximal empty boxes: boxes inside the
// container that no placed box reaches into, none inside another, together
// holding every empty box of the container. A box the feasibility check
// could accept somewhere lies, less the tolerance it may reach into walls
// and neighbours, inside one of them; so when none is large enough for any
// orientation of a box, no search needs to look for a place for it.
//
// Off the floor, where the check asks for support, a box stands on the
// floor of such a space (see empty_spaces.cpp); each space keeps how much
// of its floor the tops at that height could carry at most, and a space
// whose floor could not carry enough of the box's base does not count.
//
// Spaces with an edge shorter than asked for are left out: they hold no box
// of that edge, and keep the list short in a container packed full.

#include <cstddef>
#include <span>
#include <vector>

#include "engine/geometry.h"
#include "engine/orientations.h"
#include "model/container_spec.h"

namespace boxvane::engine {

class EmptySpaces {
 public:
  // The container's inner room less `boxes`, for questions about boxes
  // with no edge shorter than `shortestEdge` (extents, clearance included):
  // the spaces too thin for such a box are left out. `supportRatio`: the
  // share of its base a box off the floor must stand on, 0 when none.
  EmptySpaces(const ContainerSpec& container, std::span<const GeometryBox> boxes,
              double shortestEdge, double supportRatio);

  // The room less one more box.
  void carve(const Cuboid& placed);

  // Whether some space could hold a box of extent `size` that the
  // feasibility check accepts: each edge less twice the tolerance (and a
  // little more in the box's favour) fits the space, and its floor could
  // carry the box. False means no such position exists; `size` has no edge
  // shorter than the one given.
  bool roomFor(const OrientedSize& size) const;

  // The spaces roomFor counts for a box of extent `size` (the box fits
  // within their edges and their floor could carry it, wherever on it),
  // into `out`: a position the check accepts puts the box, less the
  // tolerance, inside one of them. False when the box is within the
  // tolerance of nothing along some edge: then no space bounds it.
  bool spacesFor(const OrientedSize& size, std::vector<Cuboid>& out) const;

  std::size_t size() const { return spaces_.size(); }

  // The sizes and floors of the spaces, none of which another one's is at
  // least on every count, each once, by decreasing length (then width,
  // height, carry): kept up to date box by box.
  struct Extent {
    double d[3];
    double carry;
    bool operator==(const Extent&) const = default;
  };
  const std::vector<Extent>& front() const { return front_; }
  // The same made afresh from every space, to check the kept one against.
  std::vector<Extent> frontFromScratch() const;

 private:
  struct Space {
    double lo[3];
    double hi[3];
    double carry;  // the most its floor can carry of a base; infinite on the floor
  };
  // What a box's edge takes of a space at least.
  static double neededEdge(double edge);
  void addPieces(const Space& s, const Space& p);
  void cut(const Cuboid& placed, bool floors);
  double carryOf(const Space& s) const;
  double mostCarried(const Space& s, const OrientedSize& size) const;
  // Up to this many tops under a space, every place of a box on them is
  // looked at.
  static constexpr std::size_t kMostCarriers = 16;
  bool carries(const Space& s, const Cuboid& top) const;
  static Extent extentOf(const Space& s);
  // Takes `e` into the front unless one there is at least it.
  void admit(const Extent& e);
  // The front after a cut: `came` were added, `gone` went.
  void updateFront();

  std::vector<Space> spaces_;
  double minEdge_;
  double supportRatio_;
  // The boxes by the height of their tops, for the floors of the spaces.
  std::vector<Cuboid> byTop_;
  // Scratch of carve, kept for its room.
  std::vector<Space> pieces_, touching_;
  std::vector<Extent> came_, gone_, reopened_;
  mutable std::vector<Cuboid> carriers_;
  mutable std::vector<double> placesX_, placesY_;
  std::vector<Extent> front_;
};

}  // namespace boxvane::engine
