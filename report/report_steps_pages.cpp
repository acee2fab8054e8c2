/*
 * Paints the loading steps of one container as a grid of pictures with captions. paintSteps first
 * looks up what was decided for the container: a note on the current page, or pictures on new
 * pages. For pictures it splits the steps into page ranges and gives each step a cell, which
 * paintStepCell fills from top to bottom.
 */
#include <memory>

#include <QFontMetricsF>

#include "report/load_picture.h"
#include "report/report_document.h"
#include "report/report_sections.h"
#include "report/report_steps.h"
#include "views/view_texts.h"

namespace boxvane::report {
namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

constexpr double kGapPt = 10;
constexpr double kCaptionPt = 8;

void paintStepCell(ReportPage& page, const ContainerLoad& load, const views::LoadStep& step,
                   const QRectF& cell) {
  QPainter& p = page.painter();
  // Three caption lines, each with the 1 point gap that the caption lambda adds, are set aside
  // first; the picture takes the rest of the cell, less 4 points between the two.
  const double captionHeight = 3 * (QFontMetricsF(reportFont(kCaptionPt)).height() + 1);
  const QSizeF pictureSize(cell.width(), cell.height() - captionHeight - 4);

  // The boxes loaded so far, with this step's boxes coloured and outlined,
  // the earlier ones greyed.
  int lastSequence = 0;
  auto sequences = std::make_shared<views::SequenceSet>();
  for (const PlacedBox& box : step.stepBoxes) {
    sequences->insert(box.sequence());
    // The highest sequence number in the step decides how far the load is built up for the
    // picture. A step with boxes 5, 6 and 7 shows the load up to 7 and highlights those three.
    lastSequence = std::max(lastSequence, box.sequence());
  }
  views::SceneInputs inputs;
  inputs.visibleSequences = std::move(sequences);
  inputs.hideOthers = false;
  const QImage picture = loadPicture(loadUpTo(load, lastSequence), pictureSize, kStepPictureDpi,
                                     inputs);
  const QRectF pictureRect(cell.topLeft(), pictureSize);
  // The target rectangle is in points, so the image is scaled into it whatever its pixel size.
  p.drawImage(pictureRect, picture);
  p.setPen(QPen(page.colours().rule, 0.5));
  p.setBrush(Qt::NoBrush);
  p.drawRect(pictureRect);

  double y = pictureRect.bottom() + 4;
  // Each call moves y down by one line, so the order of the calls is the order on paper.
  const auto caption = [&](const QString& text, bool bold, QColor colour) {
    const QFont font = reportFont(kCaptionPt, bold);
    const QFontMetricsF metrics(font);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(QRectF(cell.left(), y, cell.width(), metrics.height()),
               Qt::AlignLeft | Qt::AlignVCenter,
               metrics.elidedText(text, Qt::ElideRight, cell.width()));
    y += metrics.height() + 1;
  };
  caption(q(views::stepNumberText(step)) + QStringLiteral(" · ") + q(step.boxName) +
              QStringLiteral(" · ") + q(views::stepCountText(step)),
          true, page.colours().text);
  caption(q(views::orientationText(step)) + QStringLiteral(" · ") + q(views::stepArrayText(step)) +
              QStringLiteral(" · ") + q(views::stepSizeText(step)),
          false, page.colours().muted);
  caption(q(views::stepCumulativeText(step)) + QStringLiteral(" · ") +
              q(views::stepWeightText(step)),
          false, page.colours().muted);
}

}  // namespace

void paintSteps(ReportPage& page, const ReportInput& input, int index,
                const std::vector<StepPictures>& pictures) {
  using Kind = StepPictures::Kind;
  const bool alternatives = presentsAlternatives(input);
  // A container beyond the end of the list is treated as drawn.
  const StepPictures shown =
      static_cast<std::size_t>(index) < pictures.size() ? pictures[static_cast<std::size_t>(index)]
                                                         : StepPictures{Kind::drawn};
  if (shown.kind == Kind::sameAs || shown.kind == Kind::leftOut) {
    page.advance(4);
    // Container indexes count from 0 and the texts from 1, hence the added 1. A left-out container
    // names the first one left out, not itself.
    page.line(q(shown.kind == Kind::sameAs
                    ? sameStepsText(shown.sameAs + 1, alternatives)
                    : leftOutStepsText(firstLeftOut(pictures) + 1, alternatives)),
              9, false, page.colours().muted);
    if (shown.kind == Kind::leftOut) {
      page.line(q(std::string(kAllStepsElsewhere)), 9, false, page.colours().muted);
    }
    return;
  }
  const ContainerLoad& load = input.plan.containers()[static_cast<std::size_t>(index)];
  const std::vector<views::LoadStep> steps = reportSteps(load, input.finerSteps);
  // Returns before a page is started, so a container without steps leaves no blank page.
  if (steps.empty()) return;
  const int perPage = kStepColumns * kStepRows;
  const QString title = q(containerNumberText(index + 1, alternatives) + " · " +
                          load.container().name() + " · 装柜步骤");
  for (const auto& [begin, end] : pageRanges(static_cast<int>(steps.size()), perPage, perPage)) {
    page.newPage();
    // begin counts from 0 and end is exclusive, so the range 6 to 12 of 14 steps is titled 7–12 /
    // 14.
    page.line(title + QStringLiteral("（%1–%2 / %3）").arg(begin + 1).arg(end).arg(steps.size()),
              12, true);
    page.advance(4);
    // Taken after the title has moved the cursor, so the cells share what is left of the page.
    const QRectF grid(page.body().left(), page.y(), page.body().width(), page.room());
    // Only the gaps between cells are subtracted, one fewer than the columns or rows. On A4 two
    // columns share about 523 points less one gap of 10, about 257 each.
    const double cellWidth = (grid.width() - (kStepColumns - 1) * kGapPt) / kStepColumns;
    const double cellHeight = (grid.height() - (kStepRows - 1) * kGapPt) / kStepRows;
    for (int i = begin; i < end; ++i) {
      const int slot = i - begin;
      // Slots fill row by row: with two columns, slot 3 is the second cell of the second row.
      const QRectF cell(grid.left() + (slot % kStepColumns) * (cellWidth + kGapPt),
                        grid.top() + (slot / kStepColumns) * (cellHeight + kGapPt), cellWidth,
                        cellHeight);
      paintStepCell(page, load, steps[static_cast<std::size_t>(i)], cell);
    }
    // Uses up the page even when the grid is only partly filled, so whatever next asks for room
    // starts a new one.
    page.advance(grid.height());
  }
}

}  // namespace boxvane::report
