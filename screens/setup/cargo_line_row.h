#pragma once
// One selected box type of the job: its colour, name and size, editing it,
// stepping or typing its quantity, removing it from the job, and by mode and
// options its volume ratio and priority.
//
// The ratio and priority fields are filled when their line appears and then
// keep what the user types: every keystroke goes to the store, which the
// fields do not echo back.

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
  QLineEdit* ratioField() const { return ratioField_; }
  QLineEdit* priorityField() const { return priorityField_; }
  QWidget* ratioLine() const { return ratioLine_; }
  QWidget* priorityLine() const { return priorityLine_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* smallFieldLine(const QString& label, const QString& hint, const char* lineName,
                          const char* fieldName, QLineEdit** field);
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
  QWidget* ratioLine_;
  QLineEdit* ratioField_ = nullptr;
  QWidget* priorityLine_;
  QLineEdit* priorityField_ = nullptr;
  bool dividerAbove_ = false;
};

}  // namespace boxvane::screens
