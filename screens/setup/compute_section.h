#pragma once
// The foot of the setup panel: what will be computed, the compute button
// named after the mode's job (with a spinner and how far the run is while
// it runs, and a "停止" button beside it) and the error of the last failed
// computation.

#include <QWidget>

#include "store/listeners.h"

class QLabel;
class QPushButton;

namespace boxvane::store {
class AppStore;
}

namespace boxvane::screens {

class ButtonSpinner;

class ComputeSection : public QWidget {
  Q_OBJECT

 public:
  explicit ComputeSection(store::AppStore& store, QWidget* parent = nullptr);

  void refresh();

  // "computeSummary", "clearQuantities", "computeButton", "stopButton",
  // "computeError".
  QPushButton* button() const { return button_; }
  QPushButton* stopButton() const { return stop_; }
  bool spinning() const;

 private:
  store::AppStore& store_;
  QLabel* summary_;
  QPushButton* clear_;
  // The compute button's label while it runs.
  void showProgress();

  QPushButton* button_;
  QPushButton* stop_;
  ButtonSpinner* spinner_;
  QLabel* error_;
  store::Subscription progress_;
};

}  // namespace boxvane::screens
