/*
 * Runs a rail that widens under the pointer and narrows after a delay. Pointer events and taps
 * lead to setExpanded(), which drives applyWidth() directly or through the animation, while one
 * timer delays the collapse and another the tool tip. Selection flows the other way: a tap sets
 * the shared PageIndex, and its changed signal makes showSelection() mark the items. Both timers
 * call back into the rail, so they are cancelled when it is destroyed.
 */
#include "screens/shell/nav_rail.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "screens/shell/destinations.h"
#include "screens/shell/nav_item.h"
#include "screens/shell/page_index.h"
#include "screens/widgets/theme.h"

namespace boxvane::screens {
namespace {

// The product tile: a rounded square in the primary colour with the
// container library's symbol in white.
class ProductTile : public QWidget {
 public:
  explicit ProductTile(QWidget* parent) : QWidget(parent) { setFixedSize(34, 34); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(coloursOf(this).primary);
    p.drawRoundedRect(QRectF(rect()), 9, 9);
    // The inset leaves a 22 px symbol in the 34 px tile.
    IconFont::instance().paint(p, QRectF(rect()).adjusted(6, 6, -6, -6), Glyph::container,
                               QColor(0xFF, 0xFF, 0xFF));
  }
};

}  // namespace

NavRail::NavRail(PageIndex& page, TimerFactory timers, int animationMs, QWidget* parent)
    : QWidget(parent),
      page_(page),
      collapseTimer_(timers()),
      toolTipTimer_(timers()),
      animation_(new QVariantAnimation(this)),
      animationMs_(animationMs) {
  setObjectName(QStringLiteral("navRail"));
  setAttribute(Qt::WA_Hover, true);
  setFixedWidth(kRailCollapsedWidth);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 16, 8, 16);
  column->setSpacing(4);

  auto* brand = new QWidget(this);
  auto* brandRow = new QHBoxLayout(brand);
  // With the column's 8 px margin the tile starts at 17 px, which centres its 34 px in the
  // collapsed 68 px.
  brandRow->setContentsMargins(9, 0, 0, 0);
  brandRow->setSpacing(10);
  brandRow->addWidget(new ProductTile(brand));
  productName_ = new QLabel(QStringLiteral("Tovrel"), brand);
  productName_->setObjectName(QStringLiteral("navRailProductName"));
  QFont bold = productName_->font();
  bold.setPixelSize(16);
  bold.setBold(true);
  productName_->setFont(bold);
  productName_->setVisible(false);
  brandRow->addWidget(productName_);
  brandRow->addStretch(1);
  column->addWidget(brand);
  column->addSpacing(16);

  // A destination's position doubles as its page index, so kDestinations must keep the order of
  // PageId and fit the four slots of items_.
  for (std::size_t i = 0; i < kDestinations.size(); ++i) {
    const Destination& d = kDestinations[i];
    auto* navItem =
        new NavItem(NavItem::Shape::railRow, d.glyph, QString::fromUtf8(d.label), this);
    navItem->setObjectName(QStringLiteral("navRailItem_%1").arg(i));
    navItem->setLabelShown(false);
    const int index = static_cast<int>(i);
    connect(navItem, &NavItem::tapped, this, [this, index] {
      // A tap counts as the pointer being there: it expands the rail and stops a pending collapse,
      // even without an enter event.
      pointerEntered();
      page_.set(index);
    });
    connect(navItem, &NavItem::hoverStarted, this, [this, index] { itemHovered(index); });
    connect(navItem, &NavItem::hoverEnded, this, [this] {
      toolTipTimer_->cancel();
      QToolTip::hideText();
    });
    column->addWidget(navItem);
    items_[i] = navItem;
  }
  column->addStretch(1);

  connect(animation_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { applyWidth(value.toInt()); });
  connect(&page_, &PageIndex::changed, this, [this] { showSelection(); });
  // The signal reports only changes, so the initial page needs this call.
  showSelection();
}

NavRail::~NavRail() {
  // A rail that is discarded never collapses later.
  collapseTimer_->cancel();
  toolTipTimer_->cancel();
}

bool NavRail::collapsePending() const { return collapseTimer_->pending(); }

void NavRail::enterEvent(QEnterEvent*) { pointerEntered(); }

void NavRail::leaveEvent(QEvent*) { pointerLeft(); }

void NavRail::pointerEntered() {
  collapseTimer_->cancel();
  if (!expanded_) setExpanded(true);
}

// Leaving again restarts the full delay.
void NavRail::pointerLeft() {
  collapseTimer_->cancel();
  collapseTimer_->start(kRailCollapseMs, [this] {
    // A hidden rail keeps its state when the delay runs out.
    if (isVisible()) setExpanded(false);
  });
}

void NavRail::setExpanded(bool expanded) {
  // Set before any width is applied, since applyWidth() reads it to decide on the product name.
  expanded_ = expanded;
  toolTipTimer_->cancel();
  const int target = expanded ? kRailExpandedWidth : kRailCollapsedWidth;
  animation_->stop();
  if (animationMs_ <= 0) {
    applyWidth(target);
  } else {
    animation_->setDuration(animationMs_);
    animation_->setEasingCurve(QEasingCurve::OutCubic);
    // Starting from the present width lets a reversal halfway continue smoothly: turned back at
    // 120 px, the rail shrinks from 120 to 68.
    animation_->setStartValue(width());
    animation_->setEndValue(target);
    animation_->start();
  }
  for (NavItem* navItem : items_) navItem->setLabelShown(expanded);
}

void NavRail::applyWidth(int width) {
  setFixedWidth(width);
  // The name appears only once there is room for it, so it never wraps;
  // while the width grows it is clipped by the rail.
  productName_->setVisible(expanded_ && width > kRailCollapsedWidth + 20);
}

void NavRail::showSelection() {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    items_[i]->setSelected(static_cast<int>(i) == page_.value());
  }
}

void NavRail::itemHovered(int index) {
  // Expanded rows show their labels, so they need no tool tip.
  if (expanded_) return;
  toolTipTimer_->start(kRailToolTipMs, [this, index] {
    NavItem* navItem = item(index);
    // Checked again because the rail may have expanded or been hidden during the delay.
    if (expanded_ || !navItem->isVisible()) return;
    QToolTip::showText(navItem->mapToGlobal(QPoint(navItem->width() + 4, navItem->height() / 2)),
                       navItem->label(), navItem);
  });
}

void NavRail::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), coloursOf(this).surface);
}

}  // namespace boxvane::screens
