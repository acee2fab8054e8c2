/*
 * Declares the StepsView tests as private slots, which QTest::qExec finds through the meta-object
 * and runs in this order; each one builds its own view.
 */
#pragma once

#include <QObject>

namespace boxvane::views::uitest {

class StepsViewTest : public QObject {
  Q_OBJECT

 private slots:
  void playbackRunsToTheLastStepAndRestarts();
  void pauseKeepsTheStep();
  void previousOnTheFirstStepClearsTheSelection();
  void laterStepsAreMarkedAndHidden();
  void tappingATileTogglesIt();
  void captionsFollowTheSelection();
  void emptyLoadShowsTheNoCargoText();
  void newLoadStopsPlayback();
  void arrangesByWindowWidth();
  void tilesShowAllTheirChips();
  void finerStepsCutLargeSteps();
};

}  // namespace boxvane::views::uitest
