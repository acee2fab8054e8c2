/*
 * Tries the folders in order with one QTranslator and stops at the first catalogue that both loads
 * and installs.
 */
#include "screens/widgets/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace boxvane::screens {

QStringList qtTranslationFolders() {
  return {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
          QCoreApplication::applicationDirPath() + QStringLiteral("/data/translations")};
}

bool installQtTranslations(QCoreApplication& app, const QStringList& folders) {
  auto* translator = new QTranslator(&app);
  for (const QString& folder : folders) {
    if (translator->load(QString::fromLatin1(kQtCatalogue), folder) &&
        QCoreApplication::installTranslator(translator)) {
      return true;
    }
  }
  // Nothing was installed, so the translator goes now instead of staying with the application.
  delete translator;
  return false;
}

}  // namespace boxvane::screens
