#include "cli/progress_line.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace boxvane::cli {
namespace {

// Carriage return, then erase to the end of the line.
constexpr const char* kRedraw = "\r\x1b[K";

std::string oneDecimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", std::round(value * 10) / 10);
  return text;
}

}  // namespace

std::string progressText(const engine::SearchProgress& progress,
                         const std::optional<engine::TrialReport>& best) {
  std::string text;
  if (progress.measure == engine::SearchProgress::Measure::boxes) {
    text = "placing: " + std::to_string(progress.boxesPlaced) + " boxes placed";
  } else {
    text = "searching: " + std::to_string(progress.trialsDone) + "/" +
           std::to_string(progress.trialsPlanned) + " trials";
  }
  if (best) {
    text += "; " + std::string(best->container) + ": best " + std::to_string(best->bestContainers) +
            " container(s), " + std::to_string(best->bestUnplaced) + " left over";
  }
  if (progress.bestUtilisation) text += "; best " + oneDecimal(*progress.bestUtilisation) + "%";
  if (progress.msLeft) text += "; " + std::to_string((*progress.msLeft + 999) / 1000) + " s left";
  return text;
}

ProgressLine::~ProgressLine() {
  if (drawn_) err_ << kRedraw << std::flush;
}

void ProgressLine::onTrial(const engine::TrialReport& report) {
  const std::lock_guard lock(mutex_);
  best_ = Best{std::string(report.container), report.bestContainers, report.bestUnplaced};
}

void ProgressLine::onProgress(const engine::SearchProgress& progress) {
  const std::lock_guard lock(mutex_);
  std::optional<engine::TrialReport> best;
  if (best_) {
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
