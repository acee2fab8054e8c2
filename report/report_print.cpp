/*
 * Chooses the default paper from the system's measurement units and lets the user pick a printer
 * for the report. Nothing is painted here; the caller gets the configured printer to paint on.
 */
#include "report/report_print.h"

#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>

#include "report/report_document.h"
#include "screens/widgets/modal_seam.h"

namespace boxvane::report {

PaperSize defaultPaper() {
  // Only the US system selects Letter; the UK imperial system gets A4.
  return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? PaperSize::letter
                                                                            : PaperSize::a4;
}

std::unique_ptr<QPrinter> choosePrinter(QWidget* parent, const ReportInput& input) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setPageSize(pageSizeOf(input.paper));
  printer->setDocName(QString::fromStdString(std::string(kReportTitle) + " " + input.plan.name()));
  // The dialog works on this very printer, so the user's choices are already in it when it is
  // returned.
  QPrintDialog dialog(printer.get(), parent);
  dialog.setObjectName(QStringLiteral("reportPrintDialog"));
  dialog.setWindowTitle(QStringLiteral("打印装柜报告"));
  if (screens::execModal(dialog) != QDialog::Accepted) return nullptr;
  return printer;
}

}  // namespace boxvane::report
