#pragma once
// What every state of one container's deep search shares and never changes:
// the container, the cargo lines with how many of each may go in, the
// options, the blocks, and the tables of the evaluation.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/deep/deep_blocks.h"
#include "engine/geometry.h"
#include "model/container_spec.h"
#include "model/pack_options.h"
#include "model/plan_item.h"

namespace boxvane::engine::deep {

// How a search rates blocks and picks spaces: the weight of the space a
// block leaves too narrow for the boxes left, and the space rule (see
// EvaluationWeights). Loads grown in other styles differ, and the best of
// them is fuller than any one style's.
struct SearchStyle {
  double waste = 0.6;
  int spaceRule = 1;
  // The weight of how snugly a block fills its space: the part of its far
  // faces (across, up, along) that meet the space's own faces, as a share
  // of its volume.
  double snug = 0.0;
  bool operator==(const SearchStyle&) const = default;
};

// The search's parameters: the styles of the block evaluation (box volume,
// minus the space the block leaves too narrow for the boxes left, plus how
// snugly it fills the space) and the shape of the beam.
struct EvaluationWeights {
  // Blocks evaluated at once in a space, largest first.
  std::size_t batch = 48;
  // Children of one node at most (the beam width when larger): bounds the
  // memory and the work of one beam step at large widths.
  std::size_t branchCap = 64;
  // A node's children: at most this many blocks of one face (see
  // DeepState::diverseBlocks); 0 takes the best evaluated blocks alone.
  std::size_t perShape = 1;
  // The beam keeps width / keepDivisor nodes (at least 1), each with up to
  // width children.
  std::size_t keepDivisor = 4;
  // The styles of the search (a space rule 0 picks the space nearest the
  // far end, then the floor, then a side wall; 1 by the sum of those three
  // distances; 2 by the three sorted, smallest first). The first `interleaved` take turns at each beam width; the
  // rest, once the widest beam is done with time left (never with an
  // effort) and the rework of the best load, each search from the start
  // in turn.
  // Chosen on BR1-7 at a fixed effort by the fullest load of any style per
  // instance: the corner rule with a snug term fills the most alone, the
  // two first styles differ most in the loads they reach, and each later
  // one adds the most to those before it. The last ones only run on jobs
  // whose searches end early, with few box types, and there add variety.
  std::vector<SearchStyle> styles{{0.3, 2, 0.5}, {1.0, 2, 0.3}, {0.6, 1, 0}, {0.3, 2, 1.0},
                                  {0.1, 2, 0},   {0.6, 0, 0},   {0.3, 0, 0}, {0.3, 1, 0},
                                  {0.1, 1, 0},   {1.0, 2, 0.6}, {0.6, 1, 0.5}, {0.3, 0, 0.5},
                                  {1.0, 1, 0.3}, {0.6, 2, 0},   {0.3, 2, 0}};
  std::size_t interleaved = 2;
  // The widest beam of the styles taking turns (the search's own widest
  // when larger).
  std::size_t widest = SIZE_MAX;
  SearchStyle style() const { return styles.empty() ? SearchStyle{} : styles.front(); }
  // Work the spaces out afresh when they run out (see DeepState::reopenSpaces).
  bool reopen = true;
  // General blocks of three parts: made from this many of the largest
  // general blocks of two (see BlockSet); none by default, as on BR1-7 they
  // loaded no more at a fixed effort and made the block scan longer.
  std::size_t tripleBases = 0;
  // The rework of the best load (see Rework): the shares of its length
  // kept in turn, the widest beam of a round, the rounds under an effort
  // (none by default; with time, until the time is up or every share in
  // every style found nothing fuller), and how many of the first styles it
  // searches in. On BR1 at 30 s rounds of at most 64 wide did as well as
  // wider ones and left time for the later styles.
  std::vector<double> reworkCuts{0.8, 0.6, 0.9, 0.7, 0.5, 0.85, 0.65, 0.95, 0.75, 0.55};
  std::size_t reworkWidth = 64;
  std::size_t reworkRounds = 0;
  std::size_t reworkStyles = 4;
  // The later styles (see `styles`) with time left; off for tuning runs.
  bool laterStyles = true;
};

class SearchContext {
 public:
  // counts: how many boxes of each line the container is offered.
  SearchContext(ContainerSpec container, std::span<const PlanItem> items,
                std::vector<std::int64_t> counts, PackOptions options,
                EvaluationWeights weights = {});

  const ContainerSpec& container() const { return container_; }
  std::span<const PlanItem> items() const { return items_; }
  const std::vector<std::int64_t>& counts() const { return counts_; }
  const PackOptions& options() const { return options_; }
  const BlockSet& blocks() const { return blocks_; }
  const EvaluationWeights& weights() const { return weights_; }

  // The longest run of box edges (in the orientations allowed along that
  // axis) that fits in `room` millimetres along axis 0 (x), 1 (y), 2 (z).
  double usableLength(int axis, double room) const {
    // Inline: the evaluation of every block that fits a space asks it
    // three times. The table's index is the whole millimetres of the room,
    // at most its last.
    const std::vector<std::int32_t>& table = reach_[static_cast<std::size_t>(axis)];
    if (table.empty() || !(room > 0)) return 0;
    const double r = room + kTolerance;
    const std::size_t last = table.size() - 1;
    // Through a signed integer (r is positive here): the unsigned
    // conversion takes several times the instructions.
    const std::size_t at = r >= static_cast<double>(last)
                               ? last
                               : static_cast<std::size_t>(static_cast<std::int64_t>(r));
    return std::min(room, static_cast<double>(table[at]));
  }
  // The class a line's boxes load in: with priorities, the line's priority
  // (higher classes load first, each before the next is offered); 0 for
  // every line otherwise.
  int priorityClass(std::size_t item) const { return classes_[item]; }
  // The classes present, highest first.
  const std::vector<int>& classOrder() const { return classOrder_; }
  // With heavyFirst, of two loads of equal volume the one with its weight
  // lower is preferred.
  bool heavyLow() const { return heavyLow_; }
  // The shortest edge of any orientation of the line's boxes.
  double minEdge(std::size_t item) const { return minEdge_[item]; }
  // Whether a usable orientation of a line offered limits the boxes in a
  // row along the depth or across: without such a limit the row indexes
  // decide nothing in the search (the loads' records get them when they
  // are checked again).
  bool rowsLimited() const { return rowsLimited_; }

 private:
  ContainerSpec container_;
  std::vector<PlanItem> items_;
  std::vector<std::int64_t> counts_;
  PackOptions options_;
  BlockSet blocks_;
  EvaluationWeights weights_;
  std::array<std::vector<std::int32_t>, 3> reach_;  // per whole millimetre
  std::vector<double> minEdge_;
  std::vector<int> classes_;
  std::vector<int> classOrder_;
  bool heavyLow_ = false;
  bool rowsLimited_ = false;
};

}  // namespace boxvane::engine::deep
