#pragma once
// Printing the report through the system's print dialog, and the paper size
// a report takes by default.

#include <QString>

#include "report/report_content.h"

class QPrinter;
class QWidget;

namespace boxvane::report {

// Letter where the system measures in inches (the US), else A4.
PaperSize defaultPaper();

inline constexpr const char* kPrintDone = "报告已发送到打印机";
inline constexpr const char* kPrintFailed = "打印失败";

enum class PrintResult { printed, cancelled, failed };

// Shows the print dialog (through the modal seam, so tests can answer it)
// with the report's paper size preset, then prints on the chosen printer.
PrintResult printReport(QWidget* parent, const ReportInput& input);

}  // namespace boxvane::report
