/*
 * Paints one navigation entry in either of two layouts and reports taps and hovering as signals.
 * The setters and the enter and leave events only change flags and request a repaint; paintEvent()
 * derives colours, font weight and background from them. The item never selects itself: its owner
 * listens to tapped() and calls setSelected().
 */
#include "screens/shell/nav_item.h"

#include <QMouseEvent>
#include <QPainter>

#include "screens/widgets/theme.h"

namespace boxvane::screens {
namespace {

constexpr int kRailRowHeight = 44;
constexpr int kIconSize = 24;
// The icon column of a rail row: centred in the collapsed rail's 68 px less
// the rail's 8 px side margins.
constexpr int kRailIconColumn = 52;

}  // namespace

NavItem::NavItem(Shape shape, Glyph glyph, const QString& label, QWidget* parent)
    : QWidget(parent), shape_(shape), glyph_(glyph), label_(label) {
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover, true);
  if (shape_ == Shape::railRow) setFixedHeight(kRailRowHeight);
  setAccessibleName(label);
}

void NavItem::setSelected(bool selected) {
  // Owners may set every item on each page change; only those that differ repaint.
  if (selected_ == selected) return;
  selected_ = selected;
  update();
}

// Affects rail rows only; the bar column draws its label regardless.
void NavItem::setLabelShown(bool shown) {
  if (labelShown_ == shown) return;
  labelShown_ = shown;
  update();
}

QSize NavItem::sizeHint() const {
  return shape_ == Shape::railRow ? QSize(kRailIconColumn, kRailRowHeight) : QSize(80, 64);
}

void NavItem::paintEvent(QPaintEvent*) {
  const ThemeColours& c = coloursOf(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  QColor tint = c.primaryContainer;
  tint.setAlphaF(0.5f);
  QColor hover = c.text;
  hover.setAlphaF(0.06f);
  const QColor iconColour = selected_ ? c.primary : c.secondaryText;
  const IconFont& icons = IconFont::instance();

  QFont labelFont = font();
  labelFont.setWeight(selected_ ? QFont::DemiBold : QFont::Normal);

  if (shape_ == Shape::railRow) {
    const QRectF row = QRectF(rect()).adjusted(0, 2, 0, -2);
    if (selected_ || hovered_) {
      p.setPen(Qt::NoPen);
      // Selection wins over hovering, so a selected item looks the same under the pointer.
      p.setBrush(selected_ ? tint : hover);
      p.drawRoundedRect(row, 12, 12);
    }
    // The icon starts at (52 - 24) / 2 = 14 px; with the rail's 8 px margin that is 22 px from the
    // edge, leaving 22 px on the other side of a 68 px rail. It stays put while the rail widens.
    const QRectF iconBox((kRailIconColumn - kIconSize) / 2.0, (height() - kIconSize) / 2.0,
                         kIconSize, kIconSize);
    icons.paint(p, iconBox, glyph_, iconColour, !selected_);
    if (labelShown_) {
      labelFont.setPixelSize(14);
      p.setFont(labelFont);
      p.setPen(selected_ ? c.onPrimaryContainer : c.text);
      // In a 160 px rail the row is 144 px wide, which leaves 144 - 52 - 8 = 84 px for the label
      // before it is elided.
      const QRectF text(kRailIconColumn, 0, width() - kRailIconColumn - 8, height());
      p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                 QFontMetrics(labelFont).elidedText(label_, Qt::ElideRight,
                                                    static_cast<int>(text.width())));
    }
    return;
  }

  // Bottom bar: a pill behind the icon, the label underneath.
  const QRectF pill(width() / 2.0 - 28, 8, 56, 30);
  if (selected_ || hovered_) {
    p.setPen(Qt::NoPen);
    p.setBrush(selected_ ? tint : hover);
    p.drawRoundedRect(pill, 15, 15);
  }
  const QRectF iconBox(pill.center().x() - kIconSize / 2.0, pill.center().y() - kIconSize / 2.0,
                       kIconSize, kIconSize);
  icons.paint(p, iconBox, glyph_, iconColour, !selected_);
  labelFont.setPixelSize(12);
  p.setFont(labelFont);
  p.setPen(selected_ ? c.text : c.secondaryText);
  p.drawText(QRectF(0, pill.bottom() + 2, width(), 18), Qt::AlignHCenter | Qt::AlignTop, label_);
}

// Taps on release, and only inside the item, so dragging off it before letting go cancels the tap.
void NavItem::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit tapped();
  }
}

void NavItem::enterEvent(QEnterEvent*) {
  hovered_ = true;
  update();
  emit hoverStarted();
}

void NavItem::leaveEvent(QEvent*) {
  hovered_ = false;
  update();
  emit hoverEnded();
}

}  // namespace boxvane::screens
