#include "views/fine_steps.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "model/rounding.h"

namespace boxvane::views {
namespace {

// Which coordinates two boxes must share to be in one run.
struct Grouping {
  bool x, y, z;
};

// Coarse units a loader completes one after another.
constexpr Grouping kWall{true, false, false};   // one depth
constexpr Grouping kLayer{false, false, true};  // one height
// Lines of boxes a loader places in one go.
constexpr std::array<Grouping, 3> kLines{{
    {true, false, true},  // a row across the width
    {true, true, false},  // a column
    {false, true, true},  // a row along the length
}};

// Positions compared after rounding to whole millimetres, as the step
// counts are.
std::int64_t mm(double value) { return static_cast<std::int64_t>(roundHalfAway(value)); }

bool sameRun(const PlacedBox& a, const PlacedBox& b, const Grouping& g) {
  return (!g.x || mm(a.x()) == mm(b.x())) && (!g.y || mm(a.y()) == mm(b.y())) &&
         (!g.z || mm(a.z()) == mm(b.z()));
}

using Span = std::pair<std::size_t, std::size_t>;  // [begin, end) into the step's boxes

// Consecutive runs of boxes[begin, end) under a grouping.
std::vector<Span> runs(const std::vector<PlacedBox>& boxes, Span within, const Grouping& g) {
  std::vector<Span> result;
  for (std::size_t i = within.first; i < within.second; ++i) {
    if (i == within.first || !sameRun(boxes[i - 1], boxes[i], g)) {
      result.emplace_back(i, i + 1);
    } else {
      result.back().second = i + 1;
    }
  }
  return result;
}

// The grouping (of those given) the boxes follow best: the fewest runs.
template <typename Groupings>
std::vector<Span> bestRuns(const std::vector<PlacedBox>& boxes, Span within,
                           const Groupings& groupings) {
  std::vector<Span> best;
  for (const Grouping& g : groupings) {
    std::vector<Span> candidate = runs(boxes, within, g);
    if (best.empty() || candidate.size() < best.size()) best = std::move(candidate);
  }
  return best;
}

std::size_t sizeOf(const Span& s) { return s.second - s.first; }

// Joins consecutive spans while together they hold at most maxBoxes.
void joinInto(std::vector<Span>& out, const std::vector<Span>& spans, std::size_t maxBoxes,
              bool joinWithPrevious) {
  bool first = true;
  for (const Span& s : spans) {
    if (!out.empty() && (joinWithPrevious || !first) &&
        sizeOf(out.back()) + sizeOf(s) <= maxBoxes) {
      out.back().second = s.second;
    } else {
      out.push_back(s);
    }
    first = false;
  }
}

// Whole walls (or layers) while they fit; a wall too large for one step is
// cut into its lines, and a line too large stays whole.
std::vector<Span> cuts(const std::vector<PlacedBox>& boxes, std::size_t maxBoxes) {
  const Span all{0, boxes.size()};
  const std::array<Grouping, 2> coarse{kWall, kLayer};
  std::vector<Span> out;
  bool previousWhole = false;
  for (const Span& unit : bestRuns(boxes, all, coarse)) {
    if (sizeOf(unit) <= maxBoxes) {
      joinInto(out, {unit}, maxBoxes, previousWhole);
      previousWhole = true;
    } else {
      joinInto(out, bestRuns(boxes, unit, kLines), maxBoxes, false);
      previousWhole = false;
    }
  }
  return out;
}

}  // namespace

std::vector<LoadStep> splitLoadSteps(const std::vector<LoadStep>& steps, int maxBoxes) {
  maxBoxes = std::max(1, maxBoxes);
  std::vector<LoadStep> fine;
  int total = 0;
  const auto add = [&](std::vector<PlacedBox> group) {
    total += static_cast<int>(group.size());
    fine.push_back(makeStep(static_cast<int>(fine.size()) + 1, total, std::move(group)));
  };
  for (const LoadStep& step : steps) {
    if (step.stepBoxes.empty()) continue;
    if (static_cast<int>(step.stepBoxes.size()) <= maxBoxes) {
      add(step.stepBoxes);
      continue;
    }
    for (const Span& s : cuts(step.stepBoxes, static_cast<std::size_t>(maxBoxes))) {
      add(std::vector<PlacedBox>(step.stepBoxes.begin() + static_cast<std::ptrdiff_t>(s.first),
                                 step.stepBoxes.begin() + static_cast<std::ptrdiff_t>(s.second)));
    }
  }
  return fine;
}

}  // namespace boxvane::views
