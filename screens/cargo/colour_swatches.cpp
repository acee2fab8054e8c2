/*
 * Offers the palette and an automatic choice as clickable swatches. ColourSwatches creates one
 * ColourSwatch per choice; a click first moves the selection with setChosen() and then reports the
 * choice to the callback. Calling setChosen() from outside moves the selection without any report.
 */
#include "screens/cargo/colour_swatches.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>

#include "screens/widgets/flow_layout.h"
#include "screens/widgets/theme.h"
#include "views/cargo_colours.h"

namespace boxvane::screens {
namespace {

constexpr double kRadius = 8;
constexpr double kSelectedBorder = 2.5;

}  // namespace

ColourSwatch::ColourSwatch(std::optional<std::uint32_t> argb, QWidget* parent)
    : QAbstractButton(parent), argb_(argb) {
  setFixedSize(34, 34);
  setCursor(Qt::PointingHandCursor);
  if (!argb_) setToolTip(QStringLiteral("自动分配"));
}

void ColourSwatch::setSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  update();
}

void ColourSwatch::paintEvent(QPaintEvent*) {
  const ThemeColours& colours = coloursOf(this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
  QPainterPath shape;
  shape.addRoundedRect(box, kRadius, kRadius);
  if (argb_) {
    painter.fillPath(shape, QColor::fromRgba(*argb_));
  } else {
    // A sweep of the whole palette stands for "any of them".
    QConicalGradient sweep(box.center(), 90);
    const auto& palette = views::kCargoPalette;
    for (std::size_t i = 0; i < palette.size(); ++i) {
      sweep.setColorAt(static_cast<double>(i) / palette.size(), QColor::fromRgba(palette[i]));
    }
    // The palette colours sit at i / size, so with 24 entries the last is at 23/24. Repeating the
    // first at 1.0 closes the circle without a hard edge.
    sweep.setColorAt(1.0, QColor::fromRgba(palette[0]));
    painter.fillPath(shape, sweep);
    painter.setPen(QPen(colours.onPrimary, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(box.center(), 5, 5);
  }
  if (selected_) {
    painter.setPen(QPen(colours.primary, kSelectedBorder));
    painter.setBrush(Qt::NoBrush);
    // Inset by half the 2.5 pen width, so the whole border falls inside the widget and is not
    // clipped.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1.25, 1.25, -1.25, -1.25), kRadius, kRadius);
  }
}

ColourSwatches::ColourSwatches(std::optional<std::uint32_t> chosen, OnChosen onChosen,
                               QWidget* parent)
    : QWidget(parent), onChosen_(std::move(onChosen)) {
  auto* flow = new FlowLayout(this, 8);
  flow->setContentsMargins(0, 0, 0, 0);
  // The automatic choice takes index 0, which is why the palette names below use i - 1.
  std::vector<std::optional<std::uint32_t>> choices{std::nullopt};
  for (views::Argb c : views::kCargoPalette) choices.emplace_back(c);
  for (std::size_t i = 0; i < choices.size(); ++i) {
    auto* swatch = new ColourSwatch(choices[i], this);
    swatch->setObjectName(i == 0 ? QStringLiteral("swatchAuto")
                                 : QStringLiteral("swatch%1").arg(i - 1));
    // Copied for the lambda, because choices is gone when the click comes.
    const auto choice = choices[i];
    connect(swatch, &QAbstractButton::clicked, this, [this, choice] {
      setChosen(choice);
      if (onChosen_) onChosen_(choice);
    });
    flow->addWidget(swatch);
    swatches_.push_back(swatch);
  }
  setChosen(chosen);
}

void ColourSwatches::setChosen(std::optional<std::uint32_t> chosen) {
  // An empty choice equals the empty colour of the automatic swatch. A colour outside the palette
  // matches none, leaving nothing selected.
  for (ColourSwatch* swatch : swatches_) swatch->setSelected(swatch->colour() == chosen);
}

}  // namespace boxvane::screens
