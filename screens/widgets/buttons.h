#pragma once
// Button makers in the program's styles: filled (at least 46 px high),
// outlined (at least 44 px), text, and round icon buttons.

#include <QString>

#include "screens/widgets/icons.h"

class QPushButton;
class QToolButton;
class QWidget;

namespace boxvane::screens {

QPushButton* filledButton(const QString& text, QWidget* parent = nullptr);
// A filled button in the error colour, for destructive actions.
QPushButton* dangerButton(const QString& text, QWidget* parent = nullptr);
QPushButton* outlinedButton(const QString& text, QWidget* parent = nullptr);
QPushButton* textButton(const QString& text, QWidget* parent = nullptr);
// An icon glyph (or its text stand-in) with a tooltip.
QToolButton* iconButton(Glyph glyph, const QString& toolTip, QWidget* parent = nullptr);

}  // namespace boxvane::screens
