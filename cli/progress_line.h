#pragma once
// The one-line progress display on a terminal while a plan is searched:
// trials done of trials planned (or boxes placed, when each container type
// has a single trial) and the best result so far, redrawn in place.

#include <iosfwd>
#include <mutex>
#include <optional>
#include <string>

#include "engine/search_progress.h"

namespace boxvane::cli {

class ProgressLine final : public engine::ProgressSink {
 public:
  explicit ProgressLine(std::ostream& err) : err_(err) {}
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;
  // Clears the line if anything was drawn.
  ~ProgressLine() override;

  // Keeps the best result of the container type the trial was for.
  void onTrial(const engine::TrialReport& report);
  // Redraws the line.
  void onProgress(const engine::SearchProgress& progress) override;
  // Hooks that draw on this line and stop at `cancel`; valid while the line
  // lives. The engine may call them from several threads.
  engine::SearchHooks hooks(engine::CancelToken cancel = {});

 private:
  struct Best {
    std::string container;
    int containers = 0;
    std::int64_t unplaced = 0;
  };

  std::ostream& err_;
  std::mutex mutex_;
  std::optional<Best> best_;
  bool drawn_ = false;
};

// The line's text for a report, and the best result when there is one.
std::string progressText(const engine::SearchProgress& progress,
                         const std::optional<engine::TrialReport>& best);

}  // namespace boxvane::cli
