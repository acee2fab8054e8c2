/*
 * Turns a search's reports into one terminal line that is rewritten in place. onTrial only stores
 * a result; onProgress combines it with its own report through progressText and draws, so a new
 * best appears at the next progress report. Both hold the same mutex, and hooks() connects them to
 * a search.
 */
#include "cli/progress_line.h"

#include <ostream>

#include "model/number_text.h"

namespace boxvane::cli {
namespace {

// Carriage return, then erase to the end of the line.
constexpr const char* kRedraw = "\r\x1b[K";

}  // namespace

std::string progressText(const engine::SearchProgress& progress,
                         const std::optional<engine::TrialReport>& best) {
  // A search that keeps a best plan (level 4) counts no trials: its figures
  // are the fullest load so far and the time left, as the compute button
  // shows them.
  if (progress.bestUtilisation || progress.msLeft) {
    std::string text = "searching";
    const char* separator = ": ";
    if (progress.bestUtilisation) {
      text += separator + std::string("best ") + fixedText(*progress.bestUtilisation, 1) + "%";
      separator = "; ";
    }
    if (progress.msLeft) {
      // Rounds up to whole seconds: 1500 ms gives 2, 1 ms gives 1, and only 0 gives 0.
      text += separator + std::to_string((*progress.msLeft + 999) / 1000) + " s left";
    }
    return text;
  }
  std::string text;
  if (progress.measure == engine::SearchProgress::Measure::boxes) {
    text = "placing: " + std::to_string(progress.boxesPlaced) + " boxes placed";
  } else if (progress.trialsPlanned > 0) {
    // Needs a planned count above zero, so the line never reads "0/0 trials".
    text = "searching: " + std::to_string(progress.trialsDone) + "/" +
           std::to_string(progress.trialsPlanned) + " trials";
  } else {
    text = "searching";
  }
  if (best) {
    text += "; " + std::string(best->container) + ": best " + std::to_string(best->bestContainers) +
            " container(s), " + std::to_string(best->bestUnplaced) + " left over";
  }
  return text;
}

ProgressLine::~ProgressLine() {
  if (drawn_) err_ << kRedraw << std::flush;
}

void ProgressLine::onTrial(const engine::TrialReport& report) {
  const std::lock_guard lock(mutex_);
  // Each report replaces the last without comparison, since it already carries the best figures.
  // The name is copied into a string of our own, so it does not depend on the report after this
  // call.
  best_ = Best{std::string(report.container), report.bestContainers, report.bestUnplaced};
}

void ProgressLine::onProgress(const engine::SearchProgress& progress) {
  const std::lock_guard lock(mutex_);
  std::optional<engine::TrialReport> best;
  if (best_) {
    // Built from best_ and used while the lock is held, so onTrial cannot replace the name during
    // drawing.
    best = engine::TrialReport{.container = best_->container,
                               .bestContainers = best_->containers,
                               .bestUnplaced = best_->unplaced};
  }
  drawn_ = true;
  err_ << kRedraw << progressText(progress, best) << std::flush;
}

engine::SearchHooks ProgressLine::hooks(engine::CancelToken cancel) {
  return {.onTrial = [this](const engine::TrialReport& report) { onTrial(report); },
          .progress = this,
          .cancel = cancel};
}

}  // namespace boxvane::cli
