#pragma once
// Wrapped text in dialogs. A wrapped QLabel in a dialog is laid out one
// line short unless its width is fixed and its height taken for that
// width; and a name without a break point cannot wrap at all, so lists of
// names cut each long one instead.

#include <QStringList>

class QLabel;
class QWidget;

namespace boxvane::screens {

// A word-wrapped label `width` pixels wide whose height holds every line.
QLabel* wrappedText(const QString& text, int width, QWidget* parent);

// Longer names are cut to this many characters, the last one "…".
inline constexpr int kQuotedNameChars = 24;

// "「A」、「B」": the first `shown` names, each cut to kQuotedNameChars,
// then " 等" when there are more.
QString quotedNames(const QStringList& names, int shown = 5);

}  // namespace boxvane::screens
