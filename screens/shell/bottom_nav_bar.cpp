/*
 * Builds one item per destination and ties them to the shared page index. A tap only writes the
 * index; the highlight follows from the index's change signal, so a page change made elsewhere
 * moves it too.
 */
#include "screens/shell/bottom_nav_bar.h"

#include <QHBoxLayout>
#include <QPainter>

#include "screens/shell/destinations.h"
#include "screens/shell/nav_item.h"
#include "screens/shell/page_index.h"
#include "screens/widgets/theme.h"

namespace boxvane::screens {

BottomNavBar::BottomNavBar(PageIndex& page, QWidget* parent) : QWidget(parent), page_(page) {
  setObjectName(QStringLiteral("bottomNavBar"));
  setFixedHeight(kBottomBarHeight);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 4, 8, 4);
  row->setSpacing(0);
  // items_ has four slots, as kDestinations has four entries; a new destination needs both to
  // grow. The position in the array is also the page index.
  for (std::size_t i = 0; i < kDestinations.size(); ++i) {
    const Destination& d = kDestinations[i];
    auto* navItem =
        new NavItem(NavItem::Shape::barColumn, d.glyph, QString::fromUtf8(d.label), this);
    navItem->setObjectName(QStringLiteral("bottomNavItem_%1").arg(i));
    const int index = static_cast<int>(i);
    connect(navItem, &NavItem::tapped, this, [this, index] { page_.set(index); });
    row->addWidget(navItem, 1);
    items_[i] = navItem;
  }
  connect(&page_, &PageIndex::changed, this, [this] { showSelection(); });
  // The signal reports later changes only, so the page current at construction is marked here.
  showSelection();
}

void BottomNavBar::showSelection() {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    items_[i]->setSelected(static_cast<int>(i) == page_.value());
  }
}

void BottomNavBar::paintEvent(QPaintEvent*) {
  const ThemeColours& c = coloursOf(this);
  QPainter p(this);
  p.fillRect(rect(), c.surface);
  // Drawn after the background, which would otherwise cover this one-pixel top line.
  p.fillRect(QRect(0, 0, width(), 1), c.cardOutline);
}

}  // namespace boxvane::screens
