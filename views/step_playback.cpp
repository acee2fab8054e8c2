/*
 * Keeps the selected step and the playing flag, and derives from a selected index what the view
 * shows. The moves go through select, so the index stays between -1 and the last step; with no
 * steps that leaves only -1. toggle sets 0 directly, after it has ruled out an empty list.
 */
#include "views/step_playback.h"

#include <algorithm>

namespace boxvane::views {

void StepPlayback::select(int index) { selectedStep_ = std::clamp(index, -1, stepCount_ - 1); }

bool StepPlayback::toggle() {
  if (playing_) {
    playing_ = false;
    return false;
  }
  if (stepCount_ == 0) return false;
  playing_ = true;
  if (selectedStep_ < 0 || selectedStep_ >= stepCount_ - 1) selectedStep_ = 0;
  return true;
}

// With three steps started from the first, two ticks select 1 and 2 and the third stops playback,
// so the last step also stays up for a full period.
bool StepPlayback::tick() {
  if (!playing_) return false;
  if (selectedStep_ + 1 < stepCount_) {
    select(selectedStep_ + 1);
    return true;
  }
  playing_ = false;
  return false;
}

std::shared_ptr<const SequenceSet> visibleSequencesUpTo(const std::vector<LoadStep>& steps,
                                                        int selected) {
  if (selected < 0 || selected >= static_cast<int>(steps.size())) return nullptr;
  auto set = std::make_shared<SequenceSet>();
  for (int i = 0; i <= selected; ++i) {
    for (const PlacedBox& box : steps[i].stepBoxes) set->insert(box.sequence());
  }
  return set;
}

int loadedCount(const std::vector<LoadStep>& steps, int selected) {
  if (selected < 0 || selected >= static_cast<int>(steps.size())) return 0;
  return steps[selected].cumulativeCount;
}

int totalCount(const std::vector<LoadStep>& steps) {
  return steps.empty() ? 0 : steps.back().cumulativeCount;
}

double playbackProgress(int selected, int stepCount) {
  if (stepCount <= 0) return 0;
  // Index 1 of 5 steps gives 0.4; -1 gives 0.
  return std::clamp(static_cast<double>(selected + 1) / stepCount, 0.0, 1.0);
}

}  // namespace boxvane::views
