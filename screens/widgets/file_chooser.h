#pragma once
// The file dialogs of the job and plan actions, through the modal seam: a
// test presets the next answer (see answerFileDialog) and no dialog blocks.

#include <QString>

class QFileDialog;
class QWidget;

namespace boxvane::screens {

// The chosen existing file, or empty when cancelled.
QString chooseFileToOpen(QWidget* parent, const QString& title, const QString& folder,
                         const QString& filter);
// The chosen file to write (the dialog asks before replacing one), with
// `suffix` added when the name has none; empty when cancelled.
QString chooseFileToSave(QWidget* parent, const QString& title, const QString& suggestedPath,
                         const QString& filter, const QString& suffix);

// For tests: the next file dialog in the window of `anyInWindow` answers
// with `path` (or is cancelled when it is empty), Qt's own dialog rather than
// the platform's.
void answerFileDialog(QWidget* anyInWindow, const QString& path);

}  // namespace boxvane::screens
