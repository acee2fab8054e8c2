/*
 * Declares the icon font tests; Qt Test runs each private slot as one test.
 */
#pragma once

#include <QObject>

namespace boxvane::views::uitest {

class IconFontTest : public QObject {
  Q_OBJECT

 private slots:
  void missingFontFallsBackToText();
  void loadsTheShippedFont();
  void findsTheFontBesideTheProgram();
};

}  // namespace boxvane::views::uitest
