#pragma once
// Finer loading steps: a step of a few hundred boxes cut into the walls,
// layers or rows in which a loader really places them. The boxes and their
// order stay the same; only the cuts are new.

#include <vector>

#include "views/load_steps.h"

namespace boxvane::views {

// A fine step holds at most this many boxes, unless a single row does.
inline constexpr int kMaxFineStepBoxes = 30;

// Each step of `steps` (as buildLoadSteps gives them) with more than
// maxBoxes boxes is cut, its boxes kept in sequence order. The step falls
// into walls (boxes of one depth) or layers (of one height), whichever its
// order follows in fewer runs; consecutive whole walls are joined while they
// fit into one step. A wall too large for a step is cut into its lines
// (rows across, columns or rows along the length, whichever the order
// follows), joined while they fit; a line too large stays whole, the one case
// in which a step holds more than maxBoxes. Steps are numbered anew and their
// cumulative counts follow.
std::vector<LoadStep> splitLoadSteps(const std::vector<LoadStep>& steps,
                                     int maxBoxes = kMaxFineStepBoxes);

}  // namespace boxvane::views
