#pragma once
// The job set-up card of the plan page: packing mode, candidate containers,
// cargo lines and the compute button. It holds no job data: every control
// calls one store operation and the sections refresh whenever the store
// notifies.
//
// Keep one panel for the life of the plan page rather than making a new one
// per notification: the small ratio and priority fields keep what is typed,
// and a dialog opened from the panel must not lose its parent.

#include <QWidget>

#include "store/listeners.h"

namespace boxvane::store {
class AppStore;
}

namespace boxvane::screens {

class CandidateSection;
class CargoSection;
class ComputeSection;
class ModeSection;

class SetupPanel : public QWidget {
  Q_OBJECT

 public:
  explicit SetupPanel(store::AppStore& store, QWidget* parent = nullptr);

  ModeSection* modeSection() const { return mode_; }
  CandidateSection* candidateSection() const { return candidates_; }
  CargoSection* cargoSection() const { return cargo_; }
  ComputeSection* computeSection() const { return compute_; }

  void refresh();

 private:
  ModeSection* mode_;
  CandidateSection* candidates_;
  CargoSection* cargo_;
  ComputeSection* compute_;
  store::Subscription subscription_;
};

}  // namespace boxvane::screens
