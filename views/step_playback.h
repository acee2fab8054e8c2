#pragma once
// Step selection and playback of the steps view, kept apart from the timer
// that drives it: the widget owns the timer and follows what this says.

#include <memory>
#include <vector>

#include "views/load_steps.h"
#include "views/scene_drawing.h"

namespace boxvane::views {

inline constexpr int kPlaybackPeriodMs = 1100;

class StepPlayback {
 public:
  explicit StepPlayback(int stepCount = 0) : stepCount_(stepCount) {}

  int stepCount() const { return stepCount_; }
  // -1: none selected.
  int selectedStep() const { return selectedStep_; }
  bool playing() const { return playing_; }

  // Every control selects through here; out-of-range targets are clamped.
  void select(int index);
  void first() { select(0); }
  void previous() { select(selectedStep_ > 0 ? selectedStep_ - 1 : -1); }
  void next() { select(selectedStep_ + 1); }
  void last() { select(stepCount_ - 1); }
  // A tile tapped: selects it, or clears the selection when it was selected.
  void tapStep(int index) { select(index == selectedStep_ ? -1 : index); }

  // Starts (true) or stops playback; starting with nothing or the last step
  // selected restarts from the first. Returns whether playback now runs,
  // i.e. whether a timer must run.
  bool toggle();
  // One timer period passed; returns false when playback has just stopped.
  bool tick();
  void stop() { playing_ = false; }

 private:
  int stepCount_;
  int selectedStep_ = -1;
  bool playing_ = false;
};

// Sequence numbers of the boxes of steps 0 .. selected; null when no step is
// selected (all boxes shown normally).
std::shared_ptr<const SequenceSet> visibleSequencesUpTo(const std::vector<LoadStep>& steps,
                                                        int selected);

// Boxes loaded up to the selected step (0 with none selected), and in all.
int loadedCount(const std::vector<LoadStep>& steps, int selected);
int totalCount(const std::vector<LoadStep>& steps);
// Share of the steps done, 0..1.
double playbackProgress(int selected, int stepCount);

}  // namespace boxvane::views
