#pragma once
// The packing mode: four chips, the current mode's description and the
// number of container types in the library.

#include <map>

#include <QWidget>

#include "model/job_enums.h"

class QLabel;

namespace boxvane::store {
class AppStore;
}

namespace boxvane::screens {

class ChoiceChip;
class ElidedLabel;

class ModeSection : public QWidget {
  Q_OBJECT

 public:
  explicit ModeSection(store::AppStore& store, QWidget* parent = nullptr);

  // Shows the store's current state.
  void refresh();

  // Chips "modeChip_multiCargo" .. "modeChip_maxLoad"; "containerCount",
  // "modeDescription".
  ChoiceChip* chip(PackingMode mode) const { return chips_.at(mode); }
  ElidedLabel* description() const { return description_; }

 private:
  store::AppStore& store_;
  QLabel* count_;
  std::map<PackingMode, ChoiceChip*> chips_;
  ElidedLabel* description_;
};

}  // namespace boxvane::screens
