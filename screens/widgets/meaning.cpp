/*
 * Offers two ways to colour by meaning. meaningColour() looks the colour up in the widget's theme,
 * for code that paints itself, while setTextMeaning() leaves a property on a label for the style
 * sheet to match.
 */
#include "screens/widgets/meaning.h"

#include <QLabel>
#include <QStyle>

#include "screens/widgets/theme.h"

namespace boxvane::screens {

QColor meaningColour(const QWidget* widget, Meaning meaning) {
  const ThemeColours& c = coloursOf(widget);
  switch (meaning) {
    case Meaning::error: return c.error;
    case Meaning::ok: return c.ok;
    case Meaning::muted: return c.secondaryText;
    case Meaning::primary: return c.primary;
  }
  return c.text;
}

void setTextMeaning(QLabel* label, Meaning meaning) {
  // Indexed by the enum's value, so the names must keep the order of Meaning.
  static constexpr const char* kNames[] = {"error", "ok", "muted", "primary"};
  label->setProperty("meaning", QString::fromLatin1(kNames[static_cast<int>(meaning)]));
  // Qt does not apply property selectors anew when a property changes; polishing again makes the
  // new colour show.
  label->style()->unpolish(label);
  label->style()->polish(label);
}

QLabel* mutedNote(const QString& text, QWidget* parent, int pixelSize) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  if (pixelSize > 0) {
    QFont small = label->font();
    small.setPixelSize(pixelSize);
    label->setFont(small);
  }
  setTextMeaning(label, Meaning::muted);
  return label;
}

}  // namespace boxvane::screens
