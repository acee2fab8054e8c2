/*
 * Paints one step as a row and reports a left click on it by its index. The constructor turns the
 * step into texts, so the tile keeps no reference to it. chipRects is the one place that lays out
 * the chips: heightForWidth takes the height from it and paintChips draws into its rectangles, so
 * size and picture agree. The list's selection sets two flags that change colours, opacity and one
 * extra text but never the height.
 */
#include "views/step_tile.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "views/ui_fonts.h"
#include "views/view_texts.h"
#include "views/view_theme.h"

namespace boxvane::views {
namespace {

constexpr int kPadX = 12, kPadY = 8;
constexpr int kFirstLineH = 22;
constexpr int kLineGap = 6;
constexpr int kChipH = 22, kChipPadX = 6, kChipGap = 6, kChipIconPx = 13, kChipTextPx = 11;
constexpr int kSwatch = 10;
constexpr double kLaterOpacity = 0.38;
constexpr int kSelectedBarW = 3;
constexpr int kSelectedTintAlpha = 115;  // 45 %

QString qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

StepTile::StepTile(const LoadStep& step, int index, const IconFont& icons, QWidget* parent)
    : QWidget(parent), index_(index), number_(qs(stepNumberText(step))),
      name_(QString::fromStdString(step.boxName)), count_(qs(stepCountText(step))),
      swatch_(toQColor(step.colorValue)),
      chips_{{Icon::orientation, qs(orientationText(step))},
             {Icon::size, qs(stepSizeText(step))},
             {Icon::array, qs(stepArrayText(step))},
             {Icon::cumulative, qs(stepCumulativeText(step))},
             {Icon::weight, qs(stepWeightText(step))}},
      icons_(icons) {
  // index counts from 0, the object name from 1.
  setObjectName(QString("stepTile%1").arg(index + 1));
  // Height for width: the chips wrap onto more rows in a narrow list, and a
  // fixed height (taken from the hint at 360 px) would cut them off.
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setCursor(Qt::PointingHandCursor);
}

void StepTile::setSelection(int selectedStep) {
  const bool selected = index_ == selectedStep;
  const bool later = selectedStep >= 0 && index_ > selectedStep;
  // The list calls this on each of its tiles whenever it passes on a selection, so unchanged tiles
  // skip the repaint.
  if (selected == selected_ && later == later_) return;
  selected_ = selected;
  later_ = later;
  update();
}

// Fills rows from left to right and starts a new one when a chip would pass the right edge. At
// width 200 that edge is 188: after a chip 100 wide, one 80 wide would run from 118 to 198, so it
// moves to x 12 and from y 36 down to y 64.
std::vector<QRectF> StepTile::chipRects(int width) const {
  const QFontMetricsF text(uiFont(kChipTextPx));
  const double right = width - kPadX;
  // Everything in a chip but its text: both side paddings, the icon and a 4-pixel gap, 29 pixels.
  const double frame = kChipPadX * 2 + kChipIconPx + 4;
  // A chip wider than a whole row takes the row and wraps its text.
  const double widest = std::max(frame + 1, right - kPadX);
  double x = kPadX, y = kPadY + kFirstLineH + kLineGap, rowHeight = 0;
  std::vector<QRectF> rects;
  for (const Chip& chip : chips_) {
    double w = frame + text.horizontalAdvance(chip.text);
    double h = kChipH;
    if (w > widest) {
      w = widest;
      // The huge height leaves the text free to wrap onto as many lines as it needs.
      const QRectF wrapped = text.boundingRect(QRectF(0, 0, widest - frame, 1e6),
                                               Qt::TextWordWrap, chip.text);
      h = std::max<double>(kChipH, std::ceil(wrapped.height()) + 6);
    }
    // The test on x spares the very first chip: in a tile too narrow for it, moving it would only
    // add a gap above.
    if (x > kPadX && x + w > right) {
      x = kPadX;
      y += rowHeight + kChipGap;
      rowHeight = 0;
    }
    rects.emplace_back(x, y, w, h);
    rowHeight = std::max(rowHeight, h);
    x += w + kChipGap;
  }
  return rects;
}

int StepTile::heightForWidth(int width) const {
  double bottom = 0;
  for (const QRectF& r : chipRects(width)) bottom = std::max(bottom, r.bottom());
  // Adds the lower padding and one pixel for the divider: with the last chip ending at 86 the tile
  // is 95 high.
  return static_cast<int>(std::ceil(bottom)) + kPadY + 1;
}

QSize StepTile::sizeHint() const { return {360, heightForWidth(360)}; }

void StepTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const ViewTheme theme = viewTheme(palette());
  // The tint goes first, so that the divider and the texts are painted over it.
  if (selected_) {
    QColor tint = theme.primaryContainer;
    tint.setAlpha(kSelectedTintAlpha);
    painter.fillRect(rect(), tint);
    painter.fillRect(QRect(0, 0, kSelectedBarW, height()), theme.primary);
  }
  painter.fillRect(QRect(0, height() - 1, width(), 1), theme.divider);
  paintFirstLine(painter);
  paintChips(painter);
}

// Works inwards from both ends: x moves right past the swatch and number, right moves left past
// the count and, on a later step, the not-loaded text. The name is elided to the gap between them.
// This line keeps full opacity on later steps; only the chips fade.
void StepTile::paintFirstLine(QPainter& painter) {
  const ViewTheme theme = viewTheme(palette());
  const QColor text = palette().color(QPalette::WindowText);
  const double midY = kPadY + kFirstLineH / 2.0;
  double x = kPadX;

  painter.setPen(Qt::NoPen);
  painter.setBrush(swatch_);
  painter.drawRoundedRect(QRectF(x, midY - kSwatch / 2.0, kSwatch, kSwatch), 2, 2);
  x += kSwatch + 8;

  const QRectF line(0, kPadY, width(), kFirstLineH);
  const QFont numberFont = uiFont(13, QFont::Bold);
  painter.setFont(numberFont);
  painter.setPen(selected_ ? theme.primary : text);
  const double numberW = QFontMetricsF(numberFont).horizontalAdvance(number_);
  // The extra pixel keeps a fractional text width from being clipped.
  painter.drawText(QRectF(x, line.top(), numberW + 1, line.height()), Qt::AlignVCenter, number_);
  x += numberW + 8;

  // Right-hand texts first, so the name takes what is left.
  const QFont countFont = uiFont(12, QFont::DemiBold);
  const double countW = QFontMetricsF(countFont).horizontalAdvance(count_);
  double right = width() - kPadX - countW;
  painter.setFont(countFont);
  painter.setPen(text);
  painter.drawText(QRectF(right, line.top(), countW + 1, line.height()), Qt::AlignVCenter,
                   count_);
  right -= 8;
  if (later_) {
    const QFont small = uiFont(11);
    const QString notLoaded = QString::fromUtf8(kNotLoadedText);
    const double w = QFontMetricsF(small).horizontalAdvance(notLoaded);
    right -= w;
    painter.setFont(small);
    painter.setPen(theme.secondaryText);
    painter.drawText(QRectF(right, line.top(), w + 1, line.height()), Qt::AlignVCenter,
                     notLoaded);
    right -= 8;
  }

  const QFont nameFont = uiFont(13);
  painter.setFont(nameFont);
  painter.setPen(text);
  const double nameW = std::max(0.0, right - x);
  const QString elided =
      QFontMetricsF(nameFont).elidedText(name_, Qt::ElideRight, nameW);
  painter.drawText(QRectF(x, line.top(), nameW, line.height()), Qt::AlignVCenter, elided);
}

void StepTile::paintChips(QPainter& painter) {
  const ViewTheme theme = viewTheme(palette());
  const QColor text = palette().color(QPalette::WindowText);
  const std::vector<QRectF> rects = chipRects(width());
  painter.save();
  if (later_) painter.setOpacity(kLaterOpacity);
  for (std::size_t i = 0; i < chips_.size(); ++i) {
    const QRectF r = rects[i];
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.mutedSurface);
    painter.drawRoundedRect(r, 6, 6);
    painter.setPen(theme.secondaryText);
    painter.setFont(icons_.font(kChipIconPx));
    const QRectF iconRect(r.left() + kChipPadX, r.top(), kChipIconPx, r.height());
    painter.drawText(iconRect, Qt::AlignCenter, icons_.text(chips_[i].icon));
    painter.setPen(text);
    painter.setFont(uiFont(kChipTextPx));
    // The text may run to the chip's right edge, 6 pixels wider than the width chipRects measured
    // with, so the height found there suffices.
    painter.drawText(QRectF(iconRect.right() + 4, r.top(), r.right() - iconRect.right() - 4,
                            r.height()),
                     Qt::AlignVCenter | Qt::TextWordWrap, chips_[i].text);
  }
  painter.restore();
}

// Fires on release, and only inside the tile: moving off before letting go cancels the tap.
void StepTile::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit tapped(index_);
  }
}

}  // namespace boxvane::views
