#pragma once
// The playback row of the steps view: first / previous / play-pause / next /
// last buttons, the step caption with its progress bar and the loaded count.

#include <QWidget>

#include "views/icon_font.h"

class QLabel;
class QProgressBar;
class QToolButton;

namespace boxvane::views {

class PlaybackBar : public QWidget {
  Q_OBJECT

 public:
  PlaybackBar(const IconFont& icons, QWidget* parent = nullptr);

  void showState(int selectedStep, int stepCount, bool playing, int loaded, int total);

 signals:
  void firstClicked();
  void previousClicked();
  void playClicked();
  void nextClicked();
  void lastClicked();

 private:
  IconFont icons_;
  QToolButton* play_;
  QToolButton* last_;
  QLabel* caption_;
  QProgressBar* progress_;
  QLabel* loaded_;
  bool shownPlaying_ = false;
};

}  // namespace boxvane::views
