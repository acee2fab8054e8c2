#pragma once
// Where a box left over after a container's fill can still go: positions
// made afresh from the placed boxes, each coordinate 0, a far face of a
// placed box, or flush against the far wall, tested with the fill's own
// feasibility check and chosen by the policy's score.
//
// A finder lives through one pass over one state. It remembers, for each
// cargo line and orientation, how far along the policy's order the
// positions were found infeasible. Boxes stored since can only spoil a
// position (they fill space, add weight, raise counters), except where a
// position uses a face of one of them or stands on one of them; so a later
// search tries those positions and goes on from where the last one stopped,
// and finds what a search from scratch would find.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "engine/container_pack_state.h"
#include "engine/empty_spaces.h"
#include "engine/placement.h"
#include "model/box_type.h"

namespace boxvane::engine {

// The boxes that meet each layer walked, kept up to date box by box.
class GapLayers;
// What the walks of the cargo line searched last found out.
struct KeptWalks;

class GapFinder {
 public:
  explicit GapFinder(std::size_t itemCount);
  ~GapFinder();
  GapFinder(const GapFinder&) = delete;
  GapFinder& operator=(const GapFinder&) = delete;

  // The best feasible face position for a box of `box`'s type (the cargo
  // line `item`) in the state as it is now, by the state's policy: the
  // lowest score of the fill, ties keeping the earlier orientation, then
  // the earlier position in the policy's order; nothing when none is
  // feasible. It does not store the box. The state may only have grown
  // since the last call. `room`, when given, is the state's empty room:
  // positions no space of it could hold the box at are not tried.
  std::optional<PlacementChoice> best(const ContainerPackState& state, std::size_t item,
                                      const BoxType& box, const EmptySpaces* room = nullptr);

  // The best feasible position at a corner of one of the room's spaces
  // that could hold the box: each coordinate the space's near face or flush
  // against its far face, standing on its floor, and also flush with the
  // near and far faces of the tops that floor lies on. These reach places
  // between boxes that no far face or wall bounds. Chosen as best() does.
  static std::optional<PlacementChoice> bestAtRoomCorners(const ContainerPackState& state,
                                                          const BoxType& box,
                                                          const EmptySpaces& room);

  // What a finder with no memory finds: every position is tried.
  static std::optional<PlacementChoice> bestFromScratch(const ContainerPackState& state,
                                                        const BoxType& box);

 private:
  // For one orientation: every position before `frontier` (the outer
  // coordinate of the policy's order: x for backFirst, z otherwise) was
  // infeasible when the state held `version` boxes.
  struct Memo {
    bool known = false;
    std::size_t version = 0;
    double frontier = 0;
  };
  using ItemMemos = std::array<Memo, 6>;

  void refreshFaces(const ContainerPackState& state);

  std::vector<ItemMemos> memos_;
  std::unique_ptr<GapLayers> layers_;
  std::unique_ptr<KeptWalks> kept_;
  std::size_t facesVersion_ = static_cast<std::size_t>(-1);
  std::vector<double> faceX_, faceY_, faceZ_;  // 0 and far faces, sorted, each once
  std::vector<std::size_t> faceXFirst_, faceYFirst_;  // the first box with each face
  std::vector<Cuboid> rooms_;  // the spaces that could hold the orientation walked
};

}  // namespace boxvane::engine
