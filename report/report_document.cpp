/*
 * Turns a report input into painted pages. reportPdf wraps a PDF writer around a byte buffer and
 * passes it to paintReport, which works on whatever paged device it is given. The step picture
 * choices are made once, before the cover, because the cover and the step pages read the same
 * list.
 */
#include "report/report_document.h"

#include <QBuffer>
#include <QPdfWriter>
#include <stdexcept>

#include "report/report_sections.h"
#include "report/report_steps.h"

namespace boxvane::report {

QPageSize pageSizeOf(PaperSize paper) {
  return QPageSize(paper == PaperSize::letter ? QPageSize::Letter : QPageSize::A4);
}

bool paintReport(QPagedPaintDevice& device, const ReportInput& input) {
  ReportPage page(device, QString::fromStdString(std::string(kReportTitle) + " · " +
                                                 input.plan.name() + " · " +
                                                 dateText(input.plan.createdAt())));
  if (!page.isActive()) return false;
  const std::vector<StepPictures> pictures = stepPicturesFor(input);
  paintCover(page, input, pictures);
  const auto& loads = input.plan.containers();
  for (std::size_t i = 0; i < loads.size(); ++i) {
    page.newPage();
    paintContainer(page, input, static_cast<int>(i));
    paintSteps(page, input, static_cast<int>(i), pictures);
  }
  return true;
}

std::string reportPdf(const ReportInput& input) {
  QByteArray bytes;
  {
    // The block ends before the bytes are read, because the PDF is completed only when the writer
    // is destroyed. The writer goes first, while its buffer still exists.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // No margins here: the page frame insets its own.
    writer.setPageLayout(
        QPageLayout(pageSizeOf(input.paper), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setResolution(300);
    writer.setTitle(QString::fromStdString(std::string(kReportTitle) + " " + input.plan.name()));
    writer.setCreator(QStringLiteral("Tovrel Boxvane"));
    if (!paintReport(writer, input)) throw std::runtime_error("cannot paint the report");
  }
  if (bytes.isEmpty()) throw std::runtime_error("the report is empty");
  return bytes.toStdString();
}

}  // namespace boxvane::report
