#pragma once
// The three kinds of report pages, painted at the page's cursor.

#include "report/report_content.h"
#include "report/report_page.h"

namespace boxvane::report {

void paintCover(ReportPage& page, const ReportInput& input);
// The container's own page (its table may run onto further pages).
void paintContainer(ReportPage& page, const ReportInput& input, int index);
// The container's loading steps, starting on a new page.
void paintSteps(ReportPage& page, const ReportInput& input, int index);

}  // namespace boxvane::report
