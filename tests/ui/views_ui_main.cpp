// Runs the view widget tests in one application.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include "icon_font_test.h"
#include "load_painter_test.h"
#include "load_view_3d_test.h"
#include "steps_view_test.h"
#include "weight_balance_view_test.h"

int main(int argc, char** argv) {
  // Qt wants a private runtime folder; CTest points XDG_RUNTIME_DIR here.
  const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
  // This comes before QApplication is built, so the folder exists, open to its owner only, by the
  // time Qt starts up.
  if (!runtime.isEmpty()) {
    const QString folder = QString::fromLocal8Bit(runtime);
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QApplication app(argc, argv);
  // qExec returns the number of failed tests, so the sum covers every class. Each test object
  // lives in its own block and is gone before the next one starts.
  int failures = 0;
  {
    boxvane::views::uitest::IconFontTest t;
    failures += QTest::qExec(&t, argc, argv);
  }
  {
    boxvane::views::uitest::LoadPainterTest t;
    failures += QTest::qExec(&t, argc, argv);
  }
  {
    boxvane::views::uitest::LoadView3DTest t;
    failures += QTest::qExec(&t, argc, argv);
  }
  {
    boxvane::views::uitest::StepsViewTest t;
    failures += QTest::qExec(&t, argc, argv);
  }
  {
    boxvane::views::uitest::WeightBalanceViewTest t;
    failures += QTest::qExec(&t, argc, argv);
  }
  // Folded to 0 or 1, since a raw count of 256 would read as success where exit codes keep eight
  // bits.
  return failures == 0 ? 0 : 1;
}
