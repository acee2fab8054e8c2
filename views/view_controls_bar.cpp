/*
 * Builds the control row and its caption, and translates between slider positions and millimetres.
 * User input leaves only as signals; the bar changes no view itself. The owner answers by calling
 * showState, which moves the slider silently and rewrites the caption. Both directions share
 * maxTopMm_, the height that the full slider range stands for.
 */
#include "views/view_controls_bar.h"

#include <cmath>

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "views/icon_font.h"
#include "views/ui_fonts.h"
#include "views/view_camera.h"
#include "views/view_texts.h"
#include "views/view_theme.h"

namespace boxvane::views {
namespace {

constexpr int kCaptionPx = 11;

// The parent owns the returned button. The object name is a stable handle for finding it from
// outside.
QToolButton* iconButton(const IconFont& icons, Icon icon, const char* tip, const char* name,
                        const QColor& colour, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setToolTip(QString::fromUtf8(tip));
  button->setIcon(icons.icon(icon, colour));
  button->setIconSize(QSize(20, 20));
  button->setAutoRaise(true);
  return button;
}

}  // namespace

ViewControlsBar::ViewControlsBar(const IconFont& icons, QWidget* parent) : QWidget(parent) {
  setObjectName("viewControlsBar");
  const ViewTheme theme = viewTheme(palette());
  const QColor iconColour = palette().color(QPalette::WindowText);

  auto* heightIcon = new QLabel(this);
  heightIcon->setPixmap(icons.icon(Icon::height, theme.secondaryText, 18).pixmap(18, 18));

  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setObjectName("heightSlider");
  // Positions are the divisions of 0 .. highest top.
  slider_->setRange(0, kHeightSliderDivisions);
  slider_->setPageStep(1);
  // The height is read when the signal fires, so the connection made here follows later loads.
  // Position 5 of 20 with a top of 2400 mm emits 600 mm.
  connect(slider_, &QSlider::valueChanged, this, [this](int position) {
    emit sliderMoved(position * maxTopMm_ / kHeightSliderDivisions);
  });

  auto* left = iconButton(icons, Icon::rotateLeft, kRotateLeftTip, "rotateLeftButton",
                          iconColour, this);
  auto* right = iconButton(icons, Icon::rotateRight, kRotateRightTip, "rotateRightButton",
                           iconColour, this);
  auto* reset = iconButton(icons, Icon::resetView, kResetViewTip, "resetViewButton", iconColour,
                           this);
  connect(left, &QToolButton::clicked, this, &ViewControlsBar::rotateLeftClicked);
  connect(right, &QToolButton::clicked, this, &ViewControlsBar::rotateRightClicked);
  connect(reset, &QToolButton::clicked, this, &ViewControlsBar::resetClicked);
  auto* fit = iconButton(icons, Icon::fitView, kFitViewTip, "fitViewButton", iconColour, this);
  connect(fit, &QToolButton::clicked, this, &ViewControlsBar::fitClicked);

  caption_ = new QLabel(this);
  caption_->setObjectName("viewCaption");
  caption_->setFont(uiFont(kCaptionPx));
  QPalette captionPalette = caption_->palette();
  captionPalette.setColor(QPalette::WindowText, theme.secondaryText);
  caption_->setPalette(captionPalette);

  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(heightIcon);
  // Only the slider has a stretch factor, so it takes the spare width of the row.
  row->addWidget(slider_, 1);
  row->addWidget(left);
  row->addWidget(right);
  row->addWidget(reset);
  row->addWidget(fit);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 4, 12, 8);
  column->setSpacing(2);
  column->addLayout(row);
  column->addWidget(caption_);
}

void ViewControlsBar::showState(double sliderValueMm, double maxTopMm, double zoom) {
  // Stored before anything else because the next slider movement is converted with it. The
  // position is rounded to the nearest division: 1500 of 2400 mm gives 12.5, which lround takes to
  // 13.
  maxTopMm_ = maxTopMm;
  // A load without height has no range to divide: the slider sits at its end.
  const int position = maxTopMm > 0 ? static_cast<int>(std::lround(
                                          sliderValueMm / maxTopMm * kHeightSliderDivisions))
                                    : kHeightSliderDivisions;
  {
    // Without the blocker, setValue would emit sliderMoved with the rounded height, 1560 mm for a
    // requested 1500, and feed it back as if the user had moved the slider.
    const QSignalBlocker block(slider_);
    slider_->setValue(position);
  }
  caption_->setText(QString::fromStdString(heightCaption(sliderValueMm, zoom)));
}

}  // namespace boxvane::views
