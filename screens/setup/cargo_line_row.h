#pragma once
// One selected box type of the job: its colour, name and size, editing it,
// stepping or typing its quantity, removing it from the job, and by mode and
// options its volume ratio and priority.
//
// The ratio and priority fields are filled when their line appears and then
// keep what the user types: every accepted keystroke goes to the store, which
// the fields do not echo back; a refused entry goes nowhere and names the
// field, and leaving the field puts the stored value back.

#include <string>

#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

namespace boxvane::store {
class AppStore;
}

namespace boxvane::screens {

class ColourDot;
class CountFieldLine;
class ElidedLabel;
class QuantityBox;

class CargoLineRow : public QWidget {
  Q_OBJECT

 public:
  CargoLineRow(store::AppStore& store, std::string boxId, QWidget* parent = nullptr);

  const std::string& boxId() const { return boxId_; }
  // Shows the store's current state of this line.
  void refresh();
  // A thin divider separates the line from the one above.
  void setDividerAbove(bool divider);

  // "editCargo", "decreaseQuantity", "quantityBox", "increaseQuantity",
  // "removeLine"; "ratioLine" with "ratioField"; "priorityLine" with
  // "priorityField"; "lineName", "lineSize".
  QuantityBox* quantityBox() const { return quantity_; }
  QLineEdit* ratioField() const;
  QLineEdit* priorityField() const;
  CountFieldLine* ratioLine() const { return ratioLine_; }
  CountFieldLine* priorityLine() const { return priorityLine_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Puts the stored value back into a field left with a refused or empty
  // entry, saying why when it was refused.
  void settle(CountFieldLine* line, int stored, const QString& refusal);
  void editCargo();
  void askQuantity();
  int quantity() const;

  store::AppStore& store_;
  std::string boxId_;
  ColourDot* dot_;
  ElidedLabel* name_;
  ElidedLabel* size_;
  QToolButton* decrease_;
  QuantityBox* quantity_;
  CountFieldLine* ratioLine_;
  CountFieldLine* priorityLine_;
  bool dividerAbove_ = false;
};

}  // namespace boxvane::screens
