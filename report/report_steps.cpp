/*
 * Builds the list of steps for a load and counts the steps of each container to decide which ones
 * get pictures.
 */
#include "report/report_steps.h"

#include "views/fine_steps.h"

namespace boxvane::report {

std::vector<views::LoadStep> reportSteps(const ContainerLoad& load, bool finer) {
  std::vector<views::LoadStep> steps = views::buildLoadSteps(load);
  return finer ? views::splitLoadSteps(steps) : steps;
}

std::vector<StepPictures> stepPicturesFor(const ReportInput& input) {
  std::vector<int> counts;
  counts.reserve(input.plan.containers().size());
  for (const ContainerLoad& load : input.plan.containers()) {
    // Counted with the same finer setting that the step pages use, and kept in container order, so
    // counts[i] belongs to container i.
    counts.push_back(static_cast<int>(reportSteps(load, input.finerSteps).size()));
  }
  return stepPicturesOf(input.plan, counts);
}

}  // namespace boxvane::report
