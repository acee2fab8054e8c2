#pragma once
// What the plan page shows beside the setup panel: a spinner while the first
// plan is computed, a hint while there is none, else the result panel. A plan
// that is still held stays on show while a new one is computed.
//
// "打开方案…" (on the hint, and in the page's app bar) reads a plan file
// off the UI thread and shows it in place of a computed plan, titled
// "已打开方案：<file>"; a file that is no plan is refused with its fault.

#include <QWidget>

#include "store/app_store.h"

class QLabel;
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
  // The title over an opened plan; null while no plan is held.
  QLabel* openedTitle() const { return openedTitle_; }

  void openPlanFile();
  // The height the title over an opened plan takes; 0 without one.
  int headerHeight() const;
  // The height the shown plan needs at `width` without scrolling inside the
  // area: the title over an opened plan and the whole panel in the face in
  // use. 0 without a plan.
  int neededHeight(int width) const;

 signals:
  // After each rebuild, so the page can make room for what is shown.
  void rebuilt();

 private:
  void rebuild();

  store::AppStore& store_;
  store::Subscription subscription_;
  QStackedLayout* pages_;
  QWidget* busy_;
  QWidget* empty_;
  QWidget* planPage_ = nullptr;
  QWidget* openedBar_ = nullptr;
  QLabel* openedTitle_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  ResultPanel* panel_ = nullptr;
  State state_ = State::empty;
};

}  // namespace boxvane::screens
