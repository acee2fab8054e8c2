// Qt's own texts after the app's start-up routine: the standard buttons
// and the file dialog read in Chinese when Qt's Chinese catalogue is
// installed.

#include <QtTest>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "screens/widgets/app_toolkit.h"
#include "screens/widgets/qt_translations.h"

using namespace boxvane::screens;

namespace {

// Checks the wording of Qt's own buttons and file dialog once prepareToolkit has run, and that a
// failed installation leaves nothing behind. catalogueInstalled searches the folders that
// qtTranslationFolders names; where it finds no catalogue, the two wording tests skip instead of
// failing. The missing-catalogue test needs no installed file and runs everywhere.
bool catalogueInstalled() {
  for (const QString& folder : qtTranslationFolders()) {
    if (QFile::exists(folder + QLatin1Char('/') + QLatin1String(kQtCatalogue) +
                      QStringLiteral(".qm"))) {
      return true;
    }
  }
  return false;
}

}  // namespace

class QtTextsTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this once before the first test, so the texts are set up before a button or
  // dialog is built.
  void initTestCase() { prepareToolkit(*qApp); }

  // The rows carry the button as an int because QDialogButtonBox and QMessageBox each have their
  // own enum; the test casts the same number to both.
  void standardButtonsReadInChinese_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("cancel") << int(QDialogButtonBox::Cancel) << QStringLiteral("取消");
    QTest::newRow("ok") << int(QDialogButtonBox::Ok) << QStringLiteral("确定");
    QTest::newRow("yes") << int(QDialogButtonBox::Yes) << QStringLiteral("是(Y)");
    QTest::newRow("no") << int(QDialogButtonBox::No) << QStringLiteral("否(N)");
  }
  void standardButtonsReadInChinese() {
    if (!catalogueInstalled()) {
      QSKIP(qPrintable(QStringLiteral("Qt's Chinese catalogue is not installed in ") +
                       qtTranslationFolders().join(QStringLiteral(", ")) +
                       QStringLiteral(" (Debian: qt6-translations-l10n)")));
    }
    QFETCH(int, button);
    QFETCH(QString, text);
    const auto boxButton = static_cast<QDialogButtonBox::StandardButton>(button);
    QDialogButtonBox box{boxButton};
    // Drops the mnemonic marker, so "是(&Y)" compares equal to "是(Y)".
    QCOMPARE(box.button(boxButton)->text().remove(QLatin1Char('&')), text);
    const auto messageButton = static_cast<QMessageBox::StandardButton>(button);
    QMessageBox message(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("t"),
                        messageButton);
    QCOMPARE(message.button(messageButton)->text().remove(QLatin1Char('&')), text);
  }

  void theFileDialogReadsInChinese() {
    if (!catalogueInstalled()) QSKIP("Qt's Chinese catalogue is not installed");
    QFileDialog dialog;
    // A native dialog has no Qt child buttons to find; Qt's own dialog does.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    QStringList texts;
    for (const QPushButton* b : dialog.findChildren<QPushButton*>()) texts << b->text();
    QVERIFY2(texts.contains(QStringLiteral("取消")), qPrintable(texts.join(QLatin1Char('|'))));
  }

  // Without the catalogue the app still starts, in Qt's English texts.
  void aMissingCatalogueIsNotAnError() {
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    QCoreApplication* app = QCoreApplication::instance();
    // Counts the translators first, since initTestCase may already have given the application
    // some.
    const auto before = app->findChildren<QTranslator*>().size();
    // Covers two ways to miss: a folder that exists without the catalogue, and a folder that does
    // not exist.
    QVERIFY(!installQtTranslations(*app, {empty.path(), empty.path() + QStringLiteral("/none")}));
    QCOMPARE(app->findChildren<QTranslator*>().size(), before);
  }
};

QTEST_MAIN(QtTextsTest)
#include "qt_texts_test.moc"
