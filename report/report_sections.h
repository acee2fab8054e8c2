#pragma once
// The three kinds of report pages, painted at the page's cursor.

#include "report/report_content.h"
#include "report/report_page.h"

namespace boxvane::report {

// `pictures`: which containers get step pictures, for the cover's note.
void paintCover(ReportPage& page, const ReportInput& input,
                const std::vector<StepPictures>& pictures);
// The container's own page (its table may run onto further pages).
void paintContainer(ReportPage& page, const ReportInput& input, int index);
// The container's loading steps, starting on a new page; or the line that
// says where they are or why they are left out.
void paintSteps(ReportPage& page, const ReportInput& input, int index,
                const std::vector<StepPictures>& pictures);

}  // namespace boxvane::report
