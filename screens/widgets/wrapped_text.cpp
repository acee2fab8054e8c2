/*
 * Builds fixed-width dialog labels and joins shortened, quoted names into one line of text.
 */
#include "screens/widgets/wrapped_text.h"

#include <QLabel>

namespace boxvane::screens {

QLabel* wrappedText(const QString& text, int width, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setFixedWidth(width);
  label->setMinimumHeight(label->heightForWidth(width));
  return label;
}

QString quotedNames(const QStringList& names, int shown) {
  QStringList quoted;
  for (int i = 0; i < names.size() && i < shown; ++i) {
    QString name = names[i];
    // Sizes count UTF-16 units: a 30-unit name keeps 23 plus the ellipsis, 24 in all, or 22 plus
    // the ellipsis when the 23rd unit opens a surrogate pair.
    if (name.size() > kQuotedNameChars) {
      // Never split a surrogate pair: a cut emoji would show as a box.
      int keep = kQuotedNameChars - 1;
      if (name.at(keep - 1).isHighSurrogate()) --keep;
      name = name.left(keep) + QStringLiteral("…");
    }
    quoted << QStringLiteral("「%1」").arg(name);
  }
  QString text = quoted.join(QStringLiteral("、"));
  if (names.size() > shown) text += QStringLiteral(" 等");
  return text;
}

}  // namespace boxvane::screens
