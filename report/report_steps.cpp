#include "report/report_steps.h"

#include "views/fine_steps.h"

namespace boxvane::report {

std::vector<views::LoadStep> reportSteps(const ContainerLoad& load, bool finer) {
  std::vector<views::LoadStep> steps = views::buildLoadSteps(load);
  return finer ? views::splitLoadSteps(steps) : steps;
}

}  // namespace boxvane::report
