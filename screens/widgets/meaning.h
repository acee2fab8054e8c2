#pragma once
// Colours by meaning, so screens say "error" or "muted" and the theme decides.

#include <QColor>

class QLabel;
class QWidget;

namespace boxvane::screens {

enum class Meaning { error, ok, muted, primary };

QColor meaningColour(const QWidget* widget, Meaning meaning);
// Marks the label so the style sheet colours it; follows theme changes.
void setTextMeaning(QLabel* label, Meaning meaning);

}  // namespace boxvane::screens
