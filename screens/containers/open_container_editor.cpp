/*
 * Runs the editor dialog on the stack until it closes and returns the saved record by value, so
 * the result outlives the dialog.
 */
#include "screens/containers/open_container_editor.h"

#include "screens/containers/container_editor_dialog.h"
#include "screens/widgets/modal_seam.h"

namespace boxvane::screens {

std::optional<ContainerSpec> openContainerEditor(QWidget* parent,
                                                 const std::optional<ContainerSpec>& editing) {
  ContainerEditorDialog dialog(editing, parent);
  if (execModal(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.saved();
}

}  // namespace boxvane::screens
