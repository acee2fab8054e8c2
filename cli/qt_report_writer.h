#pragma once
// The report writer the boxvane program installs when it is built with Qt:
// paints the PDF with the app's report code on an offscreen Qt platform, so
// it needs no display.

#include "cli/cli_io.h"

namespace boxvane::cli {

ReportWriter qtReportWriter();

}  // namespace boxvane::cli
