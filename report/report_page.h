#pragma once
// The page frame the report is written on: a painter in points (1/72 inch)
// over the printable area, a cursor running down the page, a footer with the
// page number, and a table that carries its header over page breaks.

#include <functional>
#include <vector>

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QString>

namespace boxvane::report {

inline constexpr double kMarginPt = 36;
inline constexpr double kFooterPt = 16;

QFont reportFont(double sizePt, bool bold = false);

struct ReportColours {
  QColor text{0x21, 0x21, 0x21};
  QColor muted{0x6B, 0x6B, 0x6B};
  QColor rule{0xC8, 0xC8, 0xC8};
  QColor headerFill{0xE8, 0xEE, 0xF7};
  QColor primary{0x15, 0x65, 0xC0};
  QColor error{0xBA, 0x1A, 0x1A};
};

class ReportPage {
 public:
  // Starts painting on the device's first page.
  ReportPage(QPagedPaintDevice& device, QString footer);
  ~ReportPage();
  ReportPage(const ReportPage&) = delete;
  ReportPage& operator=(const ReportPage&) = delete;

  bool isActive() const { return painter_.isActive(); }
  QPainter& painter() { return painter_; }
  const ReportColours& colours() const { return colours_; }
  // The area between the margins and above the footer, in points.
  const QRectF& body() const { return body_; }
  double y() const { return y_; }
  void advance(double by) { y_ += by; }
  double room() const { return body_.bottom() - y_; }
  int pageNumber() const { return page_; }

  // A new page (its footer drawn); the cursor at its top.
  void newPage();
  // A new page unless `height` still fits.
  void ensureRoom(double height);

  // One line of text at the cursor, cut with an ellipsis to the width;
  // the cursor moves below it.
  void line(const QString& text, double sizePt, bool bold = false, QColor colour = {});
  // Label and value pairs in two columns of pairs.
  void facts(const std::vector<std::pair<QString, QString>>& pairs);

 private:
  void drawFooter();

  QPagedPaintDevice& device_;
  QPainter painter_;
  QString footer_;
  ReportColours colours_;
  QRectF body_;
  double y_ = 0;
  int page_ = 1;
};

// A table with fixed column shares of the body width. Rows that do not fit
// go to the next page under a repeated header.
class ReportTable {
 public:
  struct Column {
    QString title;
    double share;  // of the body width
    bool alignRight = false;
  };

  ReportTable(ReportPage& page, std::vector<Column> columns, double sizePt = 8.5);
  // `swatch`: a colour square before the first cell's text, when valid.
  void row(const std::vector<QString>& cells, QColor swatch = {}, bool bold = false);

 private:
  void header();
  double x(std::size_t column) const;
  double width(std::size_t column) const;

  ReportPage& page_;
  std::vector<Column> columns_;
  double sizePt_;
  double rowHeight_;
  int headerPage_ = 0;
};

}  // namespace boxvane::report
