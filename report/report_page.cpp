/*
 * Keeps a cursor running down a page measured in points and breaks to a new page when a block no
 * longer fits. Text lines, fact rows and table rows ask for room at the cursor, draw there and
 * then move it down. A table remembers the page number its header was drawn on, so it notices a
 * page break whoever caused it. A page gets its footer when it is left, and the last one when the
 * frame is destroyed.
 */
#include "report/report_page.h"

#include <QFontMetricsF>

namespace boxvane::report {

// Pixel sizes are whole numbers, so sizes are rounded: 8.5 becomes 9 and 7.5 becomes 8. Qt rejects
// a size of 0, hence the minimum of 1.
QFont reportFont(double sizePt, bool bold) {
  QFont font;
  // Latin letters and digits from a TrueType face first: Qt's PDF writer
  // gives the digits Noto Sans CJK shapes in Latin runs no text mapping, so
  // they would be lost to search and copy. Chinese falls through to CJK.
  font.setFamilies({"DejaVu Sans", "Noto Sans CJK SC", "Noto Sans SC", "Microsoft YaHei",
                    "PingFang SC"});
  // The painter works in points, so a pixel here is a point on paper.
  font.setPixelSize(qMax(1, qRound(sizePt)));
  font.setBold(bold);
  return font;
}

ReportPage::ReportPage(QPagedPaintDevice& device, QString footer)
    : device_(device), footer_(std::move(footer)) {
  // After a failed start the painter stays inactive, which callers test with isActive and the
  // destructor uses to skip the footer.
  if (!painter_.begin(&device_)) return;
  // Work in points whatever the device's resolution.
  const double scale = device_.logicalDpiX() / 72.0;
  painter_.scale(scale, device_.logicalDpiY() / 72.0);
  // The device size goes back from device units to points. At 300 dpi the scale is about 4.17, so
  // an A4 page 2480 units wide is about 595 points, and the body keeps about 523 of them between
  // the margins.
  const QSizeF sizePt(device_.width() / scale, device_.height() * 72.0 / device_.logicalDpiY());
  body_ = QRectF(kMarginPt, kMarginPt, sizePt.width() - 2 * kMarginPt,
                 sizePt.height() - 2 * kMarginPt - kFooterPt);
  painter_.setRenderHint(QPainter::Antialiasing);
  painter_.setRenderHint(QPainter::TextAntialiasing);
  y_ = body_.top();
}

ReportPage::~ReportPage() {
  if (!painter_.isActive()) return;
  // newPage draws only the footer of the page being left, so the last page gets its footer here,
  // while the painter is still active.
  drawFooter();
  painter_.end();
}

void ReportPage::drawFooter() {
  // A page can break in the middle of a caller's drawing, so the caller's font and pen are put
  // back afterwards.
  painter_.save();
  painter_.setFont(reportFont(7.5));
  painter_.setPen(colours_.muted);
  const QRectF area(body_.left(), body_.bottom() + 4, body_.width(), kFooterPt);
  painter_.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, footer_);
  painter_.drawText(area, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("第 %1 页").arg(page_));
  painter_.restore();
}

void ReportPage::newPage() {
  // The footer has to come before the device turns the page and before the count goes up;
  // otherwise it would land on the next page or carry that page's number.
  drawFooter();
  device_.newPage();
  ++page_;
  y_ = body_.top();
}

void ReportPage::ensureRoom(double height) {
  // At the top of a page nothing is gained by breaking again, so a block taller than the body is
  // painted there instead of leaving a blank page behind.
  if (room() < height && y_ > body_.top()) newPage();
}

void ReportPage::line(const QString& text, double sizePt, bool bold, QColor colour) {
  const QFont font = reportFont(sizePt, bold);
  const QFontMetricsF metrics(font);
  ensureRoom(metrics.height());
  painter_.setFont(font);
  painter_.setPen(colour.isValid() ? colour : colours_.text);
  painter_.drawText(QRectF(body_.left(), y_, body_.width(), metrics.height()),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    metrics.elidedText(text, Qt::ElideRight, body_.width()));
  y_ += metrics.height() + sizePt * 0.25;
}

void ReportPage::facts(const std::vector<std::pair<QString, QString>>& pairs) {
  const double sizePt = 9.5;
  const QFont label = reportFont(sizePt);
  const QFont value = reportFont(sizePt, true);
  const QFontMetricsF valueMetrics(value);
  const double rowHeight = QFontMetricsF(label).height() + 5;
  const double half = body_.width() / 2;
  const double labelWidth = 64;
  const auto draw = [&](const std::pair<QString, QString>& pair, double left, double width) {
    painter_.setFont(label);
    painter_.setPen(colours_.muted);
    painter_.drawText(QRectF(left, y_, labelWidth, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      pair.first);
    painter_.setFont(value);
    painter_.setPen(colours_.text);
    const QRectF valueArea(left + labelWidth, y_, width - labelWidth - 8, rowHeight);
    painter_.drawText(valueArea, Qt::AlignLeft | Qt::AlignVCenter,
                      valueMetrics.elidedText(pair.second, Qt::ElideRight, valueArea.width()));
  };
  // Two pairs to a row; a value too long for half the width takes a row.
  const auto wide = [&](const std::pair<QString, QString>& pair) {
    // The value must fit in its half after the 64 point label and an 8 point gap. On A4 a half is
    // about 261 points, which leaves about 189 for the value.
    return valueMetrics.horizontalAdvance(pair.second) > half - labelWidth - 8;
  };
  for (std::size_t i = 0; i < pairs.size();) {
    ensureRoom(rowHeight);
    // A pair stands alone when it is wide, is the last one, or is followed by a wide one. Narrow,
    // wide, narrow, narrow thus gives three rows: the first two pairs alone, then the last two
    // side by side. The test for the last pair must come before the look at the next, which would
    // run past the end.
    if (wide(pairs[i]) || i + 1 == pairs.size() || wide(pairs[i + 1])) {
      draw(pairs[i], body_.left(), wide(pairs[i]) ? body_.width() : half);
      ++i;
    } else {
      draw(pairs[i], body_.left(), half);
      draw(pairs[i + 1], body_.left() + half, half);
      i += 2;
    }
    y_ += rowHeight;
  }
  y_ += 4;
}

ReportTable::ReportTable(ReportPage& page, std::vector<Column> columns, double sizePt)
    : page_(page), columns_(std::move(columns)), sizePt_(sizePt),
      rowHeight_(QFontMetricsF(reportFont(sizePt)).height() + 5) {}

// A column starts where the shares before it end: with shares 0.5, 0.3 and 0.2 the third begins at
// 0.8 of the body width.
double ReportTable::x(std::size_t column) const {
  double share = 0;
  for (std::size_t i = 0; i < column; ++i) share += columns_[i].share;
  return page_.body().left() + share * page_.body().width();
}

double ReportTable::width(std::size_t column) const {
  return columns_[column].share * page_.body().width();
}

void ReportTable::header() {
  // Room for two rows, so that a header is not left at the foot of a page without a row under it.
  page_.ensureRoom(2 * rowHeight_);
  QPainter& p = page_.painter();
  const QRectF band(page_.body().left(), page_.y(), page_.body().width(), rowHeight_);
  p.fillRect(band, page_.colours().headerFill);
  p.setFont(reportFont(sizePt_, true));
  p.setPen(page_.colours().text);
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    const QRectF cell(x(c) + 4, page_.y(), width(c) - 8, rowHeight_);
    p.drawText(cell, (columns_[c].alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
               columns_[c].title);
  }
  page_.advance(rowHeight_);
  // Read only now, since ensureRoom above may have turned the page.
  headerPage_ = page_.pageNumber();
}

void ReportTable::row(const std::vector<QString>& cells, QColor swatch, bool bold) {
  // Page numbers start at 1, so 0 means that no header was drawn yet. For the first row the break
  // is left to header, which asks for more room. Later a full page is turned here, and a page
  // turned by other content also brings the header back.
  if (headerPage_ != page_.pageNumber() || page_.room() < rowHeight_) {
    if (headerPage_ != 0 && page_.room() < rowHeight_) page_.newPage();
    header();
  }
  QPainter& p = page_.painter();
  const QFont font = reportFont(sizePt_, bold);
  const QFontMetricsF metrics(font);
  p.setFont(font);
  p.setPen(page_.colours().text);
  // Cells beyond the columns are ignored, and missing cells leave their columns blank.
  for (std::size_t c = 0; c < columns_.size() && c < cells.size(); ++c) {
    double left = x(c) + 4;
    double w = width(c) - 8;
    if (c == 0 && swatch.isValid()) {
      const double side = sizePt_ * 0.9;
      p.fillRect(QRectF(left, page_.y() + (rowHeight_ - side) / 2, side, side), swatch);
      left += side + 4;
      w -= side + 4;
    }
    p.drawText(QRectF(left, page_.y(), w, rowHeight_),
               (columns_[c].alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
               metrics.elidedText(cells[c], Qt::ElideRight, w));
  }
  p.setPen(QPen(page_.colours().rule, 0.4));
  p.drawLine(QPointF(page_.body().left(), page_.y() + rowHeight_),
             QPointF(page_.body().right(), page_.y() + rowHeight_));
  page_.advance(rowHeight_);
}

}  // namespace boxvane::report
