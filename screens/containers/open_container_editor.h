#pragma once
// Shows the container editor as a modal dialog over `parent`'s window.

#include <optional>

#include "model/container_spec.h"

class QWidget;

namespace boxvane::screens {

// The saved record, or nothing when the user cancels or closes the dialog.
std::optional<ContainerSpec> openContainerEditor(QWidget* parent,
                                                 const std::optional<ContainerSpec>& editing);

}  // namespace boxvane::screens
