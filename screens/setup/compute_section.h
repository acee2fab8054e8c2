#pragma once
// The foot of the setup panel: what will be computed, the compute button
// named after the mode's job (with a spinner while it runs) and the error
// of the last failed computation.

#include <QWidget>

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

  // "computeSummary", "clearQuantities", "computeButton", "computeError".
  QPushButton* button() const { return button_; }
  bool spinning() const;

 private:
  store::AppStore& store_;
  QLabel* summary_;
  QPushButton* clear_;
  QPushButton* button_;
  ButtonSpinner* spinner_;
  QLabel* error_;
};

}  // namespace boxvane::screens
