#pragma once
// The cargo of the job: the load priority, and one line per selected box
// type. The lines take the height they need and scroll with the panel around
// them, so a long job shows as many lines as the panel has room for. Lines
// are kept per box type across refreshes, so what the user types into their
// small fields stays.

#include <map>
#include <string>

#include <QWidget>

class QComboBox;
class QLabel;
class QVBoxLayout;

namespace boxvane::store {
class AppStore;
}

namespace boxvane::screens {

class CargoLineRow;
class ElidedLabel;

class CargoSection : public QWidget {
  Q_OBJECT

 public:
  explicit CargoSection(store::AppStore& store, QWidget* parent = nullptr);

  void refresh();

  // "cargoLibraryEmpty"; "cargoHeader", "pickCargo", "loadPriority",
  // "priorityDescription"; "noSelection" with "pickCargoEmpty".
  CargoLineRow* line(const std::string& boxId) const;
  int lineCount() const { return static_cast<int>(lines_.size()); }
  QWidget* linesArea() const { return linesArea_; }
  void openPicker();

 private:
  QWidget* buildContent();
  void refreshLines();

  store::AppStore& store_;
  QWidget* libraryEmpty_;
  QWidget* content_;
  QLabel* header_;
  QComboBox* priority_;
  QLabel* priorityDescription_;
  QWidget* linesArea_;
  QVBoxLayout* linesLayout_;
  QWidget* noSelection_;
  std::map<std::string, CargoLineRow*> lines_;
};

}  // namespace boxvane::screens
