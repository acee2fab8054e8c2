#pragma once
// The one place where a box type is created or changed. It works on a
// private draft in centimetres and kilograms and, on saving, hands back the
// finished record; the caller passes it to the store.

#include <optional>
#include <string>

#include <QDialog>

#include "model/box_type.h"

namespace boxvane::screens {

class CargoEditorForm;

class CargoEditorDialog : public QDialog {
  Q_OBJECT

 public:
  // `box`: the box type to edit, none for a new one. `colorIndex`: the list
  // index that picks the colour when it is left on automatic.
  CargoEditorDialog(const std::optional<BoxType>& box, int colorIndex, QWidget* parent = nullptr);

  CargoEditorForm* form() const { return form_; }
  // Set once the save button was pressed and the draft was accepted.
  const std::optional<BoxType>& savedBox() const { return saved_; }

  // Buttons: "cargoEditorClose", "cargoEditorCancel", "cargoEditorSave".
  void trySave();

 private:
  void fitIntoWindow();

  std::optional<std::string> editedId_;
  int colorIndex_;
  CargoEditorForm* form_;
  std::optional<BoxType> saved_;
};

// Shows the editor as a modal dialog (through the modal seam) and gives the
// saved box type, or nothing when the user cancels or closes it.
std::optional<BoxType> openCargoEditor(QWidget* parent, const std::optional<BoxType>& box,
                                       int colorIndex = 0);

}  // namespace boxvane::screens
