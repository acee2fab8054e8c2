/*
 * Builds an open or a save dialog and runs it through execModal(), where a queued answer can take
 * the user's place. chosenFile() reduces the outcome to one path, empty both for a cancelled
 * dialog and for one without a selection.
 */
#include "screens/widgets/file_chooser.h"

#include <QFileDialog>

#include "screens/widgets/modal_seam.h"

namespace boxvane::screens {
namespace {

QString chosenFile(QFileDialog& dialog) {
  if (execModal(dialog) != QDialog::Accepted) return {};
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? QString() : files.front();
}

}  // namespace

QString chooseFileToOpen(QWidget* parent, const QString& title, const QString& folder,
                         const QString& filter) {
  QFileDialog dialog(parent, title, folder, filter);
  dialog.setObjectName(QStringLiteral("openFileDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  return chosenFile(dialog);
}

QString chooseFileToSave(QWidget* parent, const QString& title, const QString& suggestedPath,
                         const QString& filter, const QString& suffix) {
  // No folder is passed here; the suggested path reaches the dialog through selectFile() below.
  QFileDialog dialog(parent, title, QString(), filter);
  dialog.setObjectName(QStringLiteral("saveFileDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(suffix);
  dialog.selectFile(suggestedPath);
  return chosenFile(dialog);
}

void answerFileDialog(QWidget* anyInWindow, const QString& path) {
  presetNextModal(anyInWindow, [path](QDialog& dialog) {
    auto* files = qobject_cast<QFileDialog*>(&dialog);
    // The preset goes to whichever modal opens next in the window. One that is not a file dialog
    // uses it up and is rejected.
    if (files == nullptr || path.isEmpty()) return static_cast<int>(QDialog::Rejected);
    // Set before the path is selected, so the selection is held by Qt's own dialog, where
    // chosenFile() reads it back although the dialog never ran.
    files->setOption(QFileDialog::DontUseNativeDialog, true);
    files->selectFile(path);
    return static_cast<int>(QDialog::Accepted);
  });
}

}  // namespace boxvane::screens
