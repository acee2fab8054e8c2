#pragma once
// Chooses the candidate container types from the whole library, grouped by
// kind. The list follows the store while the dialog is open.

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

class ContainerPickerDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ContainerPickerDialog(store::AppStore& store, QWidget* parent = nullptr);

  // Rows "containerRow_<id>"; group titles "containerGroup"; "pickerDone".
  CheckRow* row(const std::string& id) const;
  QStringList groupTitles() const;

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
