/*
 * Creates buttons and tags them with dynamic properties, `variant` and for destructive actions
 * `danger`, that a style sheet can select on. No colours or sizes are set here.
 */
#include "screens/widgets/buttons.h"

#include <QPushButton>
#include <QToolButton>

namespace boxvane::screens {
namespace {

QPushButton* styled(const QString& text, const char* variant, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setProperty("variant", QString::fromLatin1(variant));
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

}  // namespace

QPushButton* filledButton(const QString& text, QWidget* parent) {
  return styled(text, "filled", parent);
}

QPushButton* dangerButton(const QString& text, QWidget* parent) {
  QPushButton* button = styled(text, "filled", parent);
  // Set before the button is first shown, so it is there when the style polishes it; a later
  // change would need a repolish, as setTextMeaning() does for labels.
  button->setProperty("danger", true);
  return button;
}

QPushButton* outlinedButton(const QString& text, QWidget* parent) {
  return styled(text, "outlined", parent);
}

QPushButton* textButton(const QString& text, QWidget* parent) {
  return styled(text, "text", parent);
}

QToolButton* iconButton(Glyph glyph, const QString& toolTip, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setProperty("variant", QStringLiteral("icon"));
  button->setToolTip(toolTip);
  button->setCursor(Qt::PointingHandCursor);
  button->setAutoRaise(true);
  // Replaces both the text and the font, so a font set earlier would be lost.
  setGlyph(button, glyph);
  return button;
}

}  // namespace boxvane::screens
