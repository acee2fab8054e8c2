/*
 * Cuts a load into loading steps: buildLoadSteps() sorts a copy of the placed boxes by sequence
 * number, collects neighbours of the same type and orientation, and hands each finished run to
 * makeStep(). makeStep() takes name, size and colour from the run's first box and works out counts
 * and weight over the whole run.
 */
#include "views/load_steps.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "model/rounding.h"

namespace boxvane::views {
namespace {

// Coordinates a fraction of a millimetre apart (100.2 and 99.8) are one
// position, so the counts describe the block the step forms.
using Coordinate = double (PlacedBox::*)() const;

int distinctPositions(const std::vector<PlacedBox>& boxes, Coordinate coordinate) {
  std::set<std::int64_t> positions;
  for (const PlacedBox& box : boxes) {
    positions.insert(static_cast<std::int64_t>(roundHalfAway((box.*coordinate)())));
  }
  return static_cast<int>(positions.size());
}

}  // namespace

LoadStep makeStep(int number, int cumulativeCount, std::vector<PlacedBox> group) {
  const PlacedBox& first = group.front();
  LoadStep step;
  step.number = number;
  step.boxName = first.boxName();
  step.orientation = first.orientation();
  step.dx = first.dx();
  step.dy = first.dy();
  step.dz = first.dz();
  step.colorValue = first.colorValue();
  step.countX = distinctPositions(group, &PlacedBox::x);
  step.countY = distinctPositions(group, &PlacedBox::y);
  step.countZ = distinctPositions(group, &PlacedBox::z);
  step.count = static_cast<int>(group.size());
  step.cumulativeCount = cumulativeCount;
  for (const PlacedBox& box : group) step.weightKg += box.weightKg();
  // The move comes last because first refers into group and the weight loop reads it.
  step.stepBoxes = std::move(group);
  return step;
}

std::vector<LoadStep> buildLoadSteps(const ContainerLoad& load) {
  std::vector<PlacedBox> sorted = load.placed();
  // Stable, so boxes that share a sequence number keep their list order.
  std::stable_sort(sorted.begin(), sorted.end(), [](const PlacedBox& a, const PlacedBox& b) {
    return a.sequence() < b.sequence();
  });

  std::vector<LoadStep> steps;
  std::vector<PlacedBox> group;
  int total = 0;
  auto close = [&] {
    if (group.empty()) return;
    total += static_cast<int>(group.size());
    steps.push_back(makeStep(static_cast<int>(steps.size()) + 1, total, std::move(group)));
    group.clear();
  };

  for (PlacedBox& box : sorted) {
    // Only neighbours are joined: types A, A, B, A in one orientation give three steps with counts
    // 2, 1, 1 and cumulative counts 2, 3, 4.
    if (!group.empty() && (box.boxId() != group.front().boxId() ||
                           box.orientation() != group.front().orientation())) {
      close();
    }
    group.push_back(std::move(box));
  }
  // No later box ends the last run, so it is closed here; for an empty load close() does nothing
  // and the result is empty.
  close();
  return steps;
}

}  // namespace boxvane::views
