#pragma once
// The steps the report shows for a load: the loading steps, or with finer
// steps asked for, those cut into the rows and layers a loader places.

#include <vector>

#include "report/report_content.h"
#include "views/load_steps.h"

namespace boxvane::report {

std::vector<views::LoadStep> reportSteps(const ContainerLoad& load, bool finer);

// Which containers get their step pictures (see stepPicturesOf).
std::vector<StepPictures> stepPicturesFor(const ReportInput& input);

}  // namespace boxvane::report
