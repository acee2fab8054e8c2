/*
 * Declares the tests of the 3D view's camera, controls and tooltip. Qt Test runs the private slots
 * in turn, wheelZoomsAndClamps once for each row that wheelZoomsAndClamps_data adds.
 */
#pragma once

#include <QObject>

namespace boxvane::views::uitest {

class LoadView3DTest : public QObject {
  Q_OBJECT

 private slots:
  void rotateButtonsTurnTheView();
  void resetRestoresTheInitialCamera();
  void wheelZoomsAndClamps_data();
  void wheelZoomsAndClamps();
  void dragTurnsByHorizontalMovement();
  void pinchZoomsFromTheGestureStart();
  void sliderRightEndRemovesTheFilter();
  void captionShowsHeightAndZoom();
  void emptyLoadHasNoControlsBar();
  void flatLoadKeepsTheSliderUsable();
  void newLoadDropsTheFilterOnly();
  void rightOrMiddleDragPans();
  void fitFramesTheLoadAtTheCurrentAngle();
  void tooltipNamesTheBoxUnderThePointer();
};

}  // namespace boxvane::views::uitest
