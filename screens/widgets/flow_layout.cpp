/*
 * Breaks its items into rows by their size hints. arrange() serves both measuring and placing:
 * heightForWidth() runs it without applying, setGeometry() with, so the height reported and the
 * rows placed follow the same breaks. The layout owns the items in items_ until takeAt() hands one
 * to the caller.
 */
#include "screens/widgets/flow_layout.h"

#include <QWidget>

namespace boxvane::screens {

FlowLayout::FlowLayout(QWidget* parent, int spacing, bool centred)
    : QLayout(parent), gap_(spacing), centred_(centred) {
  setContentsMargins(0, 0, 0, 0);
}

// takeAt() returns null once the list is empty, which ends the loop. This deletes the layout
// items; the widgets belong to their parent.
FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void FlowLayout::addItem(QLayoutItem* item) { items_.append(item); }
int FlowLayout::count() const { return static_cast<int>(items_.size()); }
// Gives null for an index out of range, which Qt expects when it walks a layout to its end.
QLayoutItem* FlowLayout::itemAt(int index) const { return items_.value(index); }

QLayoutItem* FlowLayout::takeAt(int index) {
  if (index < 0 || index >= items_.size()) return nullptr;
  return items_.takeAt(index);
}

// The height of 0 does not matter, since arrange() reads only the left, top and width of the area.
int FlowLayout::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize FlowLayout::minimumSize() const {
  QSize size;
  for (const QLayoutItem* item : items_) size = size.expandedTo(item->minimumSize());
  const QMargins m = contentsMargins();
  return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

// The hint is one unwrapped row: items 60 and 80 wide with a gap of 8 ask for 148, plus the
// margins.
QSize FlowLayout::sizeHint() const {
  int width = 0;
  int height = 0;
  for (const QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    width += item->sizeHint().width() + (width > 0 ? gap_ : 0);
    height = std::max(height, item->sizeHint().height());
  }
  const QMargins m = contentsMargins();
  return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const {
  const QRect area = rect.marginsRemoved(contentsMargins());
  struct Line {
    QList<QLayoutItem*> items;
    int width = 0;
    int height = 0;
  };
  QList<Line> lines(1);
  for (QLayoutItem* item : items_) {
    if (item->isEmpty()) continue;
    const QSize hint = item->sizeHint();
    Line& line = lines.back();
    const int needed = line.items.isEmpty() ? hint.width() : line.width + gap_ + hint.width();
    // In an area 200 wide with a gap of 8, items of 90, 90 and 50 need 90, 188 and 246, so the
    // third starts a new line. The first item of a line is not tested, so one wider than the area
    // still gets a place.
    if (!line.items.isEmpty() && needed > area.width()) {
      lines.append(Line{});
      lines.back().items.append(item);
      lines.back().width = hint.width();
      lines.back().height = hint.height();
      continue;
    }
    line.items.append(item);
    line.width = needed;
    line.height = std::max(line.height, hint.height());
  }
  int y = area.top();
  for (const Line& line : lines) {
    if (line.items.isEmpty()) continue;
    int x = area.left() + (centred_ ? std::max(0, (area.width() - line.width) / 2) : 0);
    for (QLayoutItem* item : line.items) {
      const QSize hint = item->sizeHint();
      if (apply) {
        // Lower items are centred in the line: one 24 high in a line of 30 moves down by 3.
        item->setGeometry(QRect(QPoint(x, y + (line.height - hint.height()) / 2), hint));
      }
      x += hint.width() + gap_;
    }
    y += line.height + gap_;
  }
  // y stands one gap past the last line. Two lines of 30 with a gap of 8 leave it 76 below the
  // top, and 68 are used.
  const int used = y - area.top() - (y > area.top() ? gap_ : 0);
  const QMargins m = contentsMargins();
  return used + m.top() + m.bottom();
}

}  // namespace boxvane::screens
