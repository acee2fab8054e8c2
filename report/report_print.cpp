#include "report/report_print.h"

#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>

#include "report/report_document.h"
#include "screens/widgets/modal_seam.h"

namespace boxvane::report {

PaperSize defaultPaper() {
  return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? PaperSize::letter
                                                                            : PaperSize::a4;
}

PrintResult printReport(QWidget* parent, const ReportInput& input) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(pageSizeOf(input.paper));
  printer.setDocName(QString::fromStdString(std::string(kReportTitle) + " " + input.plan.name()));
  QPrintDialog dialog(&printer, parent);
  dialog.setObjectName(QStringLiteral("reportPrintDialog"));
  dialog.setWindowTitle(QStringLiteral("打印装柜报告"));
  if (screens::execModal(dialog) != QDialog::Accepted) return PrintResult::cancelled;
  return paintReport(printer, input) ? PrintResult::printed : PrintResult::failed;
}

}  // namespace boxvane::report
