#pragma once
// The cargo library ("货物库"): every box type as a card, with adding,
// editing, copying, deleting and restoring the sample cargo. The page keeps
// no cargo of its own; it rebuilds from the store whenever the store
// notifies.

#include <string>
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

  // App bar: "restoreSamples", "importCargo", "addCargo". Body: "cargoEmpty"
  // (with "addFirstCargo") or "cargoGrid".
  const std::vector<CargoCard*>& cards() const { return cards_; }
  CargoGridLayout* grid() const { return grid_; }

  // The import dialog for a chosen file (UTF-8 path); "导入货物…" asks for
  // the file first.
  void importFrom(const std::string& path);

 private:
  void rebuild();
  void addCargo();
  void chooseImportFile();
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
