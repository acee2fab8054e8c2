#pragma once
// The cargo library ("货物库"): every box type as a card, with adding,
// editing, copying, deleting and restoring the sample cargo. The page keeps
// no cargo of its own; it rebuilds from the store whenever the store
// notifies.

#include <vector>

#include <QWidget>

#include "model/box_type.h"
#include "store/listeners.h"

class QScrollArea;

namespace boxvane::store {
class AppStore;
}

namespace boxvane::screens {

class CargoCard;
class CargoGridLayout;

class CargoLibraryPage : public QWidget {
  Q_OBJECT

 public:
  // Snack bars go to the window the page is shown in.
  explicit CargoLibraryPage(store::AppStore& store, QWidget* parent = nullptr);

  // App bar: "restoreSamples", "addCargo". Body: "cargoEmpty" (with
  // "addFirstCargo") or "cargoGrid".
  const std::vector<CargoCard*>& cards() const { return cards_; }
  CargoGridLayout* grid() const { return grid_; }

 private:
  void rebuild();
  void addCargo();
  void editCargo(const BoxType& box);
  void deleteCargo(const BoxType& box);

  store::AppStore& store_;
  QWidget* empty_;
  QScrollArea* scroll_;
  QWidget* gridHolder_;
  CargoGridLayout* grid_;
  std::vector<CargoCard*> cards_;
  store::Subscription subscription_;
};

}  // namespace boxvane::screens
