/*
 * Draws text over a limited number of lines and ends with an ellipsis when it does not fit.
 * linesFor() does the breaking for painting, shownText() and heightForWidth() alike, so the height
 * asked for matches the lines drawn at that width.
 */
#include "screens/widgets/elided_label.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include "screens/widgets/theme.h"

namespace boxvane::screens {

// A maxLines below 1 counts as 1. linesFor() relies on this: with 0 its test for the last line
// would never match and nothing would be cut.
ElidedLabel::ElidedLabel(const QString& text, int maxLines, QWidget* parent)
    : QWidget(parent), text_(text), maxLines_(std::max(1, maxLines)) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(maxLines_ > 1);
  setSizePolicy(policy);
}

void ElidedLabel::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  // The size hints depend on the text, so the layout has to ask again; a new meaning only needs a
  // repaint.
  updateGeometry();
  update();
}

void ElidedLabel::setMeaning(Meaning meaning) {
  meaning_ = meaning;
  update();
}

QStringList ElidedLabel::linesFor(int width) const {
  const QFontMetrics metrics = fontMetrics();
  if (width <= 0) return {};
  QStringList lines;
  QTextLayout layout(text_, font());
  layout.beginLayout();
  int start = 0;
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    // The width decides how much text the line takes, so it must be set before textStart() and
    // textLength() are read.
    line.setLineWidth(width);
    // With maxLines_ at 2, the second pass finds one line stored and puts everything from `start`
    // on into one elided line.
    if (lines.size() == maxLines_ - 1) {
      // The last line allowed takes the rest, cut with an ellipsis.
      lines << metrics.elidedText(text_.mid(start).simplified(), Qt::ElideRight, width);
      break;
    }
    lines << text_.mid(line.textStart(), line.textLength()).trimmed();
    start = line.textStart() + line.textLength();
  }
  layout.endLayout();
  return lines;
}

QString ElidedLabel::shownText() const { return linesFor(width()).join(QLatin1Char('\n')); }

int ElidedLabel::heightForWidth(int width) const {
  // A width of 0 or less yields no lines but still gets the height of one.
  const int lines = std::max<int>(1, static_cast<int>(linesFor(width).size()));
  return lines * fontMetrics().lineSpacing();
}

QSize ElidedLabel::sizeHint() const {
  // Rounded up: a width cut to the whole pixel below would elide the text.
  const int oneLine =
      static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(text_))) + 1;
  // A wrapping label asks for at most 320 px and lets its height follow: text 700 px long gets a
  // width of 320.
  const int width = maxLines_ > 1 ? std::min(oneLine, 320) : oneLine;
  return {width, heightForWidth(std::max(width, 1))};
}

QSize ElidedLabel::minimumSizeHint() const {
  return {fontMetrics().horizontalAdvance(QStringLiteral("…")) * 2,
          fontMetrics().lineSpacing()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(meaning_ ? meaningColour(this, *meaning_) : coloursOf(this).text);
  painter.setFont(font());
  const int spacing = fontMetrics().lineSpacing();
  const QStringList lines = linesFor(width());
  // A single line sits in the middle of whatever height the layout gave.
  int y = maxLines_ == 1 ? std::max(0, (height() - spacing) / 2) : 0;
  for (const QString& line : lines) {
    painter.drawText(QRect(0, y, width(), spacing), Qt::AlignLeft | Qt::AlignVCenter, line);
    y += spacing;
  }
}

}  // namespace boxvane::screens
