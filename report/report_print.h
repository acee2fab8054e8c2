#pragma once
// Printing the report through the system's print dialog, and the paper size
// a report takes by default.

#include <memory>

#include <QString>

#include "report/report_content.h"

class QPrinter;
class QWidget;

namespace boxvane::report {

// Letter where the system measures in inches (the US), else A4.
PaperSize defaultPaper();

inline constexpr const char* kPrintDone = "报告已发送到打印机";
inline constexpr const char* kPrintFailed = "打印失败";

// Shows the print dialog (through the modal seam, so tests can answer it)
// with the report's paper size preset. The chosen printer, or none when the
// user cancelled. Painting onto it may then run off the UI thread.
std::unique_ptr<QPrinter> choosePrinter(QWidget* parent, const ReportInput& input);

}  // namespace boxvane::report
