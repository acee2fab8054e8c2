/*
 * Places the cards row by row, with one routine, arrange(), for both measuring and placing.
 * heightForWidth() runs it without applying and setGeometry() applies it, so the height announced
 * to the parent matches the one used at the same width. The items in items_ belong to the layout
 * until takeAt() hands them out.
 */
#include "screens/cargo/cargo_grid_layout.h"

#include <QWidget>

#include "screens/cargo/cargo_grid.h"

namespace boxvane::screens {

CargoGridLayout::CargoGridLayout(QWidget* parent) : QLayout(parent) {}

// takeAt() gives null once the list is empty, which ends the loop.
CargoGridLayout::~CargoGridLayout() {
  while (QLayoutItem* item = takeAt(0)) delete item;
}

void CargoGridLayout::addItem(QLayoutItem* item) { items_.append(item); }

QLayoutItem* CargoGridLayout::itemAt(int index) const {
  return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* CargoGridLayout::takeAt(int index) {
  return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int CargoGridLayout::heightForWidth(int width) const {
  // With apply false, arrange() changes neither columns_ nor an item, which is what permits the
  // const_cast.
  return const_cast<CargoGridLayout*>(this)->arrange(QRect(0, 0, width, 0), false);
}

QSize CargoGridLayout::sizeHint() const { return {720, heightForWidth(720)}; }

QSize CargoGridLayout::minimumSize() const {
  const QMargins m = contentsMargins();
  return {m.left() + m.right() + 160, m.top() + m.bottom()};
}

void CargoGridLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

int CargoGridLayout::arrange(const QRect& rect, bool apply) {
  // The column count follows the width of the whole body; the cards share
  // what is left inside the margins.
  const int columns = cargo::cargoGridColumns(rect.width());
  const QRect inner = rect.marginsRemoved(contentsMargins());
  const cargo::CardSize card = cargo::cargoCardSize(inner.width(), columns);
  if (apply) columns_ = columns;
  int rows = 0;
  for (int i = 0; i < items_.size(); ++i) {
    // With 2 columns, item 3 goes to row 1, column 1; four items make 2 rows and 1 gap.
    const int row = i / columns;
    const int column = i % columns;
    rows = row + 1;
    if (apply) {
      items_[i]->setGeometry(QRect(inner.x() + column * (card.width + cargo::kCargoGridSpacing),
                                   inner.y() + row * (card.height + cargo::kCargoGridSpacing),
                                   card.width, card.height));
    }
  }
  const QMargins m = contentsMargins();
  const int gaps = rows > 0 ? (rows - 1) * cargo::kCargoGridSpacing : 0;
  return m.top() + m.bottom() + rows * card.height + gaps;
}

}  // namespace boxvane::screens
