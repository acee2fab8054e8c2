#pragma once
// Finds labels whose text is cut: the text laid out at the label's width
// (wrapped or on one line) must fit inside the label, and the label inside
// its window. Rich-text and empty labels are left out.

#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

namespace boxvane::testing {

// "name: text" of every visible label in `window` whose text does not show
// whole; empty when all of them do.
inline QStringList cutLabels(const QWidget& window) {
  QStringList cut;
  const QRect inside(QPoint(0, 0), window.size());
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (!label->isVisibleTo(&window) || label->text().isEmpty()) continue;
    if (label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text())) continue;
    const QRect room = label->contentsRect().marginsRemoved(QMargins(
        label->margin(), label->margin(), label->margin(), label->margin()));
    const int flags = label->wordWrap() ? int(Qt::TextWordWrap) : 0;
    const QRect needed = QFontMetrics(label->font())
                             .boundingRect(QRect(0, 0, room.width(), 1 << 20), flags, label->text());
    const QRect placed(label->mapTo(&window, QPoint(0, 0)), label->size());
    if (needed.width() > room.width() || needed.height() > room.height() ||
        !inside.contains(placed)) {
      cut << label->objectName() + QStringLiteral(": ") + label->text();
    }
  }
  return cut;
}

}  // namespace boxvane::testing
