#pragma once
// The job set-up card of the plan page: the job file actions, packing mode,
// candidate containers, cargo lines and the compute button. It holds no job
// data: every control calls one store operation and the sections refresh
// whenever the store notifies.
//
// The sections above the compute button scroll as one; the compute section
// stays at the bottom. Where the page itself scrolls (the stacked layout of
// a narrow window), the panel takes its full height and does not scroll, so
// there is never a scroll area inside another.
//
// Keep one panel for the life of the plan page rather than making a new one
// per notification: the small ratio and priority fields keep what is typed,
// and a dialog opened from the panel must not lose its parent.

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

#include "store/listeners.h"

namespace boxvane::store {
class AppStore;
}

namespace boxvane::screens {

class CandidateSection;
class CargoSection;
class ComputeSection;
class JobFileBar;
class ModeSection;

class SetupPanel : public QWidget {
  Q_OBJECT

 public:
  explicit SetupPanel(store::AppStore& store, QWidget* parent = nullptr);

  JobFileBar* jobFileBar() const { return jobFiles_; }
  ModeSection* modeSection() const { return mode_; }
  CandidateSection* candidateSection() const { return candidates_; }
  CargoSection* cargoSection() const { return cargo_; }
  ComputeSection* computeSection() const { return compute_; }

  void refresh();

  // True (the default): the sections above the compute button scroll inside
  // the panel. False: the panel is as tall as its content.
  void setScrollsItself(bool scrolls);
  bool scrollsItself() const { return scrolls_; }
  QScrollArea* scrollArea() const { return scroll_; }

 private:
  QVBoxLayout* column_;
  QScrollArea* scroll_;
  QWidget* sections_;
  bool scrolls_ = true;
  JobFileBar* jobFiles_;
  ModeSection* mode_;
  CandidateSection* candidates_;
  CargoSection* cargo_;
  ComputeSection* compute_;
  store::Subscription subscription_;
};

}  // namespace boxvane::screens
