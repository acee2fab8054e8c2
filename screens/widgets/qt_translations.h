#pragma once
// Qt's own texts in Chinese: the standard buttons, the file dialog, the
// context menus of text fields. The interface is Chinese whatever the
// system's language, so the Chinese catalogue is loaded, not the system's.

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace boxvane::screens {

inline constexpr const char* kQtCatalogue = "qtbase_zh_CN";

// Where the catalogue is looked for, in order: Qt's own translations
// folder, then "data/translations" beside the program (where the Windows
// bundle's windeployqt puts it).
QStringList qtTranslationFolders();

// Installs the catalogue from the first of `folders` that holds it, on
// `app` (which owns it). False, and nothing installed, when none does:
// Qt's English texts stay.
bool installQtTranslations(QCoreApplication& app,
                           const QStringList& folders = qtTranslationFolders());

}  // namespace boxvane::screens
