/*
 * Lays out the step buttons, a caption with a progress bar and a loaded count, and keeps no step
 * position of its own. Button clicks are passed on through the bar's own signals, and showState()
 * then has to be called with the new position to change what is displayed. The constructor builds
 * the widgets once and ends with such a call, so the start state goes through the same code.
 */
#include "views/playback_bar.h"

#include <cmath>

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "views/step_playback.h"
#include "views/ui_fonts.h"
#include "views/view_texts.h"
#include "views/view_theme.h"

namespace boxvane::views {
namespace {

// QProgressBar counts in whole numbers, so the fraction is scaled to thousandths to move in fine
// steps.
constexpr int kProgressSteps = 1000;

QToolButton* iconButton(const IconFont& icons, Icon icon, const QString& tip, const char* name,
                        QWidget* parent) {
  // The parent owns the button, and its palette gives the icon colour at the time of the call.
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setToolTip(tip);
  button->setIcon(icons.icon(icon, parent->palette().color(QPalette::WindowText)));
  button->setIconSize(QSize(22, 22));
  button->setAutoRaise(true);
  return button;
}

}  // namespace

PlaybackBar::PlaybackBar(const IconFont& icons, QWidget* parent)
    : QWidget(parent), icons_(icons) {
  setObjectName("playbackBar");
  const ViewTheme theme = viewTheme(palette());

  auto* first = iconButton(icons, Icon::firstStep, QString::fromUtf8(kFirstStepTip),
                           "firstStepButton", this);
  auto* previous = iconButton(icons, Icon::previousStep, QString::fromUtf8(kPreviousStepTip),
                              "previousStepButton", this);
  // Play and last-step get no tooltip here: play_ carries a text that changes with the state, and
  // the tip of last_ depends on the step count, which arrives with showState().
  play_ = iconButton(icons, Icon::play, QString(), "playButton", this);
  play_->setText(QString::fromUtf8(kPlayLabel));
  play_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  play_->setFont(uiFont(13, QFont::DemiBold));
  auto* next = iconButton(icons, Icon::nextStep, QString::fromUtf8(kNextStepTip),
                          "nextStepButton", this);
  last_ = iconButton(icons, Icon::lastStep, QString(), "lastStepButton", this);
  connect(first, &QToolButton::clicked, this, &PlaybackBar::firstClicked);
  connect(previous, &QToolButton::clicked, this, &PlaybackBar::previousClicked);
  connect(play_, &QToolButton::clicked, this, &PlaybackBar::playClicked);
  connect(next, &QToolButton::clicked, this, &PlaybackBar::nextClicked);
  connect(last_, &QToolButton::clicked, this, &PlaybackBar::lastClicked);

  caption_ = new QLabel(this);
  caption_->setObjectName("playbackCaption");
  caption_->setFont(uiFont(13, QFont::DemiBold));
  progress_ = new QProgressBar(this);
  progress_->setObjectName("playbackProgress");
  progress_->setRange(0, kProgressSteps);
  progress_->setTextVisible(false);
  progress_->setFixedHeight(5);
  progress_->setStyleSheet(
      QString("QProgressBar { border: none; border-radius: 2px; background: %1; }"
              "QProgressBar::chunk { border-radius: 2px; background: %2; }")
          .arg(theme.mutedSurface.name(), theme.primary.name()));

  loaded_ = new QLabel(this);
  loaded_->setObjectName("loadedCount");
  loaded_->setFont(uiFont(12));

  auto* middle = new QVBoxLayout;
  middle->setSpacing(4);
  middle->addWidget(caption_);
  middle->addWidget(progress_);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 4, 12, 4);
  row->setSpacing(2);
  row->addWidget(first);
  row->addWidget(previous);
  row->addWidget(play_);
  row->addWidget(next);
  row->addWidget(last_);
  row->addSpacing(10);
  // The stretch factor gives the spare width to the caption and progress bar; the buttons and the
  // count get none of it.
  row->addLayout(middle, 1);
  row->addSpacing(10);
  row->addWidget(loaded_);
  // Must come after all widgets exist, since showState() writes to play_, last_, caption_,
  // progress_ and loaded_.
  showState(-1, 0, false, 0, 0);
}

void PlaybackBar::showState(int selectedStep, int stepCount, bool playing, int loaded,
                            int total) {
  // Text and icon are swapped only when playing changes, or while the button still has no icon.
  if (playing != shownPlaying_ || play_->icon().isNull()) {
    play_->setText(QString::fromUtf8(playing ? kPauseLabel : kPlayLabel));
    play_->setIcon(icons_.icon(playing ? Icon::pause : Icon::play,
                               palette().color(QPalette::WindowText)));
    shownPlaying_ = playing;
  }
  last_->setToolTip(QString::fromStdString(lastStepTip(stepCount)));
  caption_->setText(QString::fromStdString(playbackCaption(selectedStep, stepCount)));
  // Rounded, not cut off: a progress of 0.6667 becomes 667, where a plain cast would give 666.
  progress_->setValue(static_cast<int>(
      std::lround(playbackProgress(selectedStep, stepCount) * kProgressSteps)));
  loaded_->setText(QString::fromStdString(loadedText(loaded, total)));
}

}  // namespace boxvane::views
