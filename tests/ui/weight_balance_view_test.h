/*
 * Declares the weight balance row's tests as private slots, which QTest::qExec finds and runs in
 * order.
 */
#pragma once

#include <QObject>

namespace boxvane::views::uitest {

class WeightBalanceViewTest : public QObject {
  Q_OBJECT

 private slots:
  void dotSitsAtTheCentreOfGravity();
  void offBalanceShowsTheWarningWithItsReasons();
  void aLoadWithoutWeightShowsNoDot();
  void rowFitsANarrowPanel();
};

}  // namespace boxvane::views::uitest
