#pragma once
// What the plan page shows beside the setup panel: a spinner while the first
// plan is computed, a hint while there is none, else the result panel. A plan
// that is still held stays on show while a new one is computed.

#include <QWidget>

#include "store/app_store.h"

class QScrollArea;
class QStackedLayout;

namespace boxvane::screens {

class ResultPanel;

class ResultArea : public QWidget {
  Q_OBJECT

 public:
  enum class State { busy, empty, plan };

  explicit ResultArea(store::AppStore& store, QWidget* parent = nullptr);

  State state() const { return state_; }
  // Null while no plan is held.
  ResultPanel* panel() const { return panel_; }

 private:
  void rebuild();

  store::AppStore& store_;
  store::Subscription subscription_;
  QStackedLayout* pages_;
  QWidget* busy_;
  QWidget* empty_;
  QScrollArea* scroll_ = nullptr;
  ResultPanel* panel_ = nullptr;
  State state_ = State::empty;
};

}  // namespace boxvane::screens
