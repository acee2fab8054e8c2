/*
 * Joins a 3D view, a step list and a playback bar around one StepPlayback. A new load or a change
 * of the finer switch rebuilds the steps and the playback state; buttons, taps and timer ticks
 * change only that state. All of these end in refresh, which passes the selection on to the child
 * widgets. The timer is meant to run just while playback_ is playing, so togglePlayback, onTick
 * and stopPlayback change the two together.
 */
#include "views/steps_view.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QPainterPath>
#include <QRegion>
#include <QResizeEvent>
#include <QStackedLayout>

#include "views/fine_steps.h"
#include "views/load_view_3d.h"
#include "views/playback_bar.h"
#include "views/step_list.h"
#include "views/ui_fonts.h"
#include "views/view_texts.h"
#include "views/view_theme.h"

namespace boxvane::views {
namespace {

constexpr int kCardRadius = 14;
constexpr int kStackedViewHeight = 260;
constexpr int kBodySpacing = 8;

// A card that clips its child to rounded corners.
class RoundedCard : public QWidget {
 public:
  explicit RoundedCard(QWidget* child, QWidget* parent = nullptr) : QWidget(parent) {
    setObjectName("stepsViewCard");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kCardRadius, kCardRadius);
    // The mask is a fixed pixel region that clips children too, so it is made again for each new
    // size.
    setMask(QRegion(path.toFillPolygon().toPolygon()));
    QWidget::resizeEvent(event);
  }
};

}  // namespace

StepsView::StepsView(QWidget* parent)
    : QWidget(parent), icons_(IconFont::forApp()), pages_(new QStackedLayout(this)) {
  setObjectName("stepsView");
  timer_.setObjectName("playbackTimer");
  timer_.setInterval(kPlaybackPeriodMs);
  connect(&timer_, &QTimer::timeout, this, &StepsView::onTick);

  emptyText_ = new QLabel(QString::fromUtf8(kNoCargoText), this);
  emptyText_->setObjectName("stepsEmptyText");
  emptyText_->setAlignment(Qt::AlignCenter);
  emptyText_->setFont(uiFont(13));
  QPalette muted = emptyText_->palette();
  muted.setColor(QPalette::WindowText, viewTheme(palette()).secondaryText);
  emptyText_->setPalette(muted);

  auto* content = new QWidget(this);
  bar_ = new PlaybackBar(icons_, content);
  view3d_ = new LoadView3D;
  view3d_->setHideOthers(true);
  viewCard_ = new RoundedCard(view3d_, content);
  list_ = new StepList(icons_, content);
  body_ = new QBoxLayout(QBoxLayout::LeftToRight);
  body_->setSpacing(kBodySpacing);
  // Item 0 is the card and item 1 the list; updateArrangement sets the stretches by these
  // positions.
  body_->addWidget(viewCard_, 5);
  body_->addWidget(list_, 4);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(kBodySpacing);
  finerToggle_ = new QPushButton(QStringLiteral("细分步骤"), content);
  finerToggle_->setObjectName("finerStepsToggle");
  finerToggle_->setCheckable(true);
  // Styled by the app's sheet as a filter chip: outlined, tinted when on.
  finerToggle_->setProperty("chip", true);
  finerToggle_->setCursor(Qt::PointingHandCursor);
  finerToggle_->setToolTip(QStringLiteral("按一排、一层拆分大的步骤，每步不超过约 %1 件")
                               .arg(kMaxFineStepBoxes));
  connect(finerToggle_, &QPushButton::toggled, this, &StepsView::setFinerSteps);
  auto* top = new QHBoxLayout;
  top->setSpacing(kBodySpacing);
  top->setContentsMargins(0, 0, 4, 0);
  top->addWidget(bar_, 1);
  top->addWidget(finerToggle_, 0, Qt::AlignVCenter);
  column->addLayout(top);
  column->addLayout(body_, 1);

  // Page 0 is the empty text and page 1 the content, as refresh expects.
  pages_->addWidget(emptyText_);
  pages_->addWidget(content);

  // These four buttons only move the selection. During playback the timer keeps running and goes
  // on from the new step.
  connect(bar_, &PlaybackBar::firstClicked, this, [this] {
    playback_.first();
    refresh();
  });
  connect(bar_, &PlaybackBar::previousClicked, this, [this] {
    playback_.previous();
    refresh();
  });
  connect(bar_, &PlaybackBar::nextClicked, this, [this] {
    playback_.next();
    refresh();
  });
  connect(bar_, &PlaybackBar::lastClicked, this, [this] {
    playback_.last();
    refresh();
  });
  connect(bar_, &PlaybackBar::playClicked, this, &StepsView::togglePlayback);
  connect(list_, &StepList::tileTapped, this, [this](int index) {
    playback_.tapStep(index);
    refresh();
  });
  refresh();
}

void StepsView::setLoad(std::shared_ptr<const ContainerLoad> load) {
  // Compares the pointer only: a load changed in place is not picked up, so pass a new object.
  if (load == load_) return;
  stopPlayback();
  load_ = std::move(load);
  view3d_->setLoad(load_);
  rebuildSteps();
}

void StepsView::setFinerSteps(bool finer) {
  if (finer == finer_) return;
  finer_ = finer;
  // setChecked can emit toggled, which leads back here; finer_ is already set by then, so the
  // second call returns at once.
  finerToggle_->setChecked(finer);
  stopPlayback();
  rebuildSteps();
}

// Starts over with nothing selected and not playing, so callers stop the timer first. The list
// must have its new tiles before refresh selects among them.
void StepsView::rebuildSteps() {
  steps_ = load_ ? buildLoadSteps(*load_) : std::vector<LoadStep>{};
  if (finer_) steps_ = splitLoadSteps(steps_);
  playback_ = StepPlayback(static_cast<int>(steps_.size()));
  list_->setSteps(steps_);
  refresh();
}

void StepsView::togglePlayback() {
  // Only one timer per view: it is started only from the stopped state.
  if (playback_.toggle()) {
    timer_.start();
  } else {
    timer_.stop();
  }
  refresh();
}

void StepsView::onTick() {
  // The tick that ends playback keeps the last step selected; the refresh is still needed to show
  // the bar as stopped.
  if (!playback_.tick()) timer_.stop();
  refresh();
}

void StepsView::stopPlayback() {
  timer_.stop();
  playback_.stop();
}

// With cumulative counts 10, 25 and 40 and step 1 selected, the bar gets 25 of 40 and the view the
// boxes of steps 0 and 1. With none selected they get 0 of 40 and a null set, meaning all boxes.
void StepsView::refresh() {
  pages_->setCurrentIndex(steps_.empty() ? 0 : 1);
  const int s = playback_.selectedStep();
  bar_->showState(s, playback_.stepCount(), playback_.playing(), loadedCount(steps_, s),
                  totalCount(steps_));
  list_->setSelection(s);
  view3d_->setVisibleSequences(visibleSequencesUpTo(steps_, s));
}

void StepsView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  updateArrangement();
}

void StepsView::hideEvent(QHideEvent* event) {
  // Off screen nothing should tick.
  stopPlayback();
  // The selection is kept, but playback does not resume when the view is shown again.
  refresh();
  QWidget::hideEvent(event);
}

void StepsView::updateArrangement() {
  const bool wide = window()->width() >= kSideBySideMinWidth;
  if (wide == sideBySide_) return;
  sideBySide_ = wide;
  if (wide) {
    body_->setDirection(QBoxLayout::LeftToRight);
    body_->setStretch(0, 5);
    body_->setStretch(1, 4);
    // Undoes setFixedHeight, which pins both the minimum and the maximum.
    viewCard_->setMinimumHeight(0);
    viewCard_->setMaximumHeight(QWIDGETSIZE_MAX);
  } else {
    body_->setDirection(QBoxLayout::TopToBottom);
    body_->setStretch(0, 0);
    body_->setStretch(1, 1);
    viewCard_->setFixedHeight(kStackedViewHeight);
  }
}

}  // namespace boxvane::views
