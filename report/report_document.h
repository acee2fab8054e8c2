#pragma once
// The loading report: a cover page with the job, then for each container a
// page with its large 3D picture, figures, weight distribution and item
// table, then its loading steps several to a page, each picture showing the
// boxes loaded so far with the step's own boxes highlighted.

#include <string>

#include <QPageSize>
#include <QPagedPaintDevice>

#include "report/report_content.h"

namespace boxvane::report {

// Resolution of the large container pictures and of the step pictures.
inline constexpr double kPictureDpi = 300;
inline constexpr double kStepPictureDpi = 150;
// Steps on one page: columns x rows.
inline constexpr int kStepColumns = 2;
inline constexpr int kStepRows = 3;

QPageSize pageSizeOf(PaperSize paper);

// Paints the whole report onto a device that is set up (page size, output)
// and not yet painted on. False when painting could not start.
bool paintReport(QPagedPaintDevice& device, const ReportInput& input);

// The report as PDF bytes. Throws std::runtime_error when it cannot be made.
std::string reportPdf(const ReportInput& input);

}  // namespace boxvane::report
