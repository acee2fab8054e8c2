#pragma once
// Colours by meaning, so screens say "error" or "muted" and the theme decides.

#include <QColor>

class QLabel;
class QString;
class QWidget;

namespace boxvane::screens {

enum class Meaning { error, ok, muted, primary };

QColor meaningColour(const QWidget* widget, Meaning meaning);
// Marks the label so the style sheet colours it; follows theme changes.
void setTextMeaning(QLabel* label, Meaning meaning);

// A word-wrapped note in the muted colour; a pixelSize of 0 keeps the font size.
QLabel* mutedNote(const QString& text, QWidget* parent, int pixelSize = 12);

}  // namespace boxvane::screens
