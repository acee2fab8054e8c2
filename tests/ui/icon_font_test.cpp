/*
 * Checks the icon font when its file loads and when it is absent, where plain characters stand in
 * for the glyphs.
 */
#include "icon_font_test.h"

#include <QTemporaryDir>
#include <QTest>

#include "views/icon_font.h"

namespace boxvane::views::uitest {

void IconFontTest::missingFontFallsBackToText() {
  // A fresh temporary folder holds no font file, which forces the fallback.
  const QTemporaryDir empty;
  const IconFont icons = IconFont::fromFolder(empty.path());
  QVERIFY(!icons.available());
  QCOMPARE(icons.text(Icon::play), QString("▶"));
  QCOMPARE(icons.text(Icon::resetView), QString("复"));
  QVERIFY(!icons.icon(Icon::play, Qt::black).isNull());
}

void IconFontTest::loadsTheShippedFont() {
  const IconFont icons = IconFont::fromFolder(BOXVANE_APP_DATA_DIR);
  QVERIFY(icons.available());
  QCOMPARE(icons.family(), QString("Material Icons"));
  // With the font loaded, the text is the glyph's code point and not a fallback character.
  QCOMPARE(icons.text(Icon::rotateLeft), QString(QChar(0xE419)));
  QCOMPARE(icons.font(16).family(), QString("Material Icons"));
}

void IconFontTest::findsTheFontBesideTheProgram() {
  // The test program sits beside the data folder, as the runner does.
  QVERIFY(IconFont::forApp().available());
}

}  // namespace boxvane::views::uitest
