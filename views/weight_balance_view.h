#pragma once
// The weight distribution of the shown container in one row under the usage
// bars: the label "重心", a small plan-view marker of the centre of gravity,
// the figures, and "重心偏移" in the error colour when a limit is exceeded
// (its tooltip says which).

#include <memory>

#include <QWidget>

#include "model/packing_plan.h"
#include "model/weight_distribution.h"

class QLabel;

namespace boxvane::views {

class WeightBalanceView : public QWidget {
  Q_OBJECT

 public:
  explicit WeightBalanceView(QWidget* parent = nullptr);

  void setLoad(std::shared_ptr<const ContainerLoad> load);

  const WeightDistribution& distribution() const { return distribution_; }
  QWidget* marker() const;
  QString figuresText() const;
  QLabel* warningLabel() const { return warning_; }

 private:
  class Marker;

  std::shared_ptr<const ContainerLoad> load_;
  WeightDistribution distribution_;
  Marker* marker_;
  QLabel* centre_;
  QLabel* shares_;
  QLabel* warning_;
};

}  // namespace boxvane::views
