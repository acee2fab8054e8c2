#pragma once
// Modal dialogs through one seam: a test presets the answer of the next
// dialog opened in a window, and that dialog then never blocks. The preset
// sees the dialog, so it may fill its fields before answering.

#include <functional>

#include <QString>

class QDialog;
class QWidget;

namespace boxvane::screens {

using ModalAnswer = std::function<int(QDialog&)>;

// Queued per window; each dialog opened in the window takes the oldest one.
void presetNextModal(QWidget* anyInWindow, ModalAnswer answer);
// Shorthand: the next confirmation (or any dialog) is accepted or cancelled.
void presetNextConfirmation(QWidget* anyInWindow, bool accept);
// Number of presets not yet taken.
int pendingModalPresets(QWidget* anyInWindow);

// The dialog's parent decides the window. Without a preset: dialog.exec().
int execModal(QDialog& dialog);

// "取消" and a filled button named after the action; true when the action
// button was pressed. The dialog's objectName is "confirmDialog" and its
// buttons "confirmCancel" and "confirmAccept".
bool confirmAction(QWidget* parent, const QString& title, const QString& text,
                   const QString& actionLabel, bool destructive = false);

}  // namespace boxvane::screens
