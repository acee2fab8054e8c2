#include "cli/progress_line.h"

#include <ostream>

namespace boxvane::cli {
namespace {

// Carriage return, then erase to the end of the line.
constexpr const char* kRedraw = "\r\x1b[K";

}  // namespace

ProgressLine::~ProgressLine() {
  if (drawn_) err_ << kRedraw << std::flush;
}

void ProgressLine::onTrial(const engine::TrialReport& report) {
  ++trials_;
  drawn_ = true;
  err_ << kRedraw << "searching: " << trials_ << " trials; " << report.container << ": best "
       << report.bestContainers << " container(s), " << report.bestUnplaced << " left over"
       << std::flush;
}

engine::SearchHooks ProgressLine::hooks() {
  return {.onTrial = [this](const engine::TrialReport& report) { onTrial(report); }};
}

}  // namespace boxvane::cli
