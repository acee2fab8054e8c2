#pragma once
// Chooses the box types of the job from the cargo library, and adds new
// cargo straight into the job. The list follows the store while open.

#include <map>
#include <string>
#include <vector>

#include <QDialog>

#include "store/listeners.h"

class QVBoxLayout;

namespace boxvane::store {
class AppStore;
}

namespace boxvane::screens {

class CheckRow;

class CargoPickerDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CargoPickerDialog(store::AppStore& store, QWidget* parent = nullptr);

  // Rows "cargoRow_<id>"; buttons "pickerAddCargo", "pickerDone".
  CheckRow* row(const std::string& id) const;
  // Opens the editor for a new box type and puts it into the job.
  void addCargo();

 private:
  void refresh();
  void rebuild();

  store::AppStore& store_;
  QWidget* list_;
  QVBoxLayout* listLayout_;
  std::vector<std::string> shownIds_;
  std::map<std::string, CheckRow*> rows_;
  store::Subscription subscription_;
};

}  // namespace boxvane::screens
