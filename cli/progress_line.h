#pragma once
// The one-line progress display on a terminal while a plan is searched:
// trials done and the best result so far, redrawn in place.

#include <iosfwd>

#include "engine/search_progress.h"

namespace boxvane::cli {

class ProgressLine {
 public:
  explicit ProgressLine(std::ostream& err) : err_(err) {}
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;
  // Clears the line if anything was drawn.
  ~ProgressLine();

  void onTrial(const engine::TrialReport& report);
  // Hooks that draw on this line; valid while the line lives.
  engine::SearchHooks hooks();

 private:
  std::ostream& err_;
  int trials_ = 0;
  bool drawn_ = false;
};

}  // namespace boxvane::cli
