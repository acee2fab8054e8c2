#pragma once
// Icons from the Material icon font that ships in the app's data/fonts
// folder. When the font (or a glyph) is missing, a short text stands in, so
// every control still says what it does. Outlined icons are the glyph's
// outline stroked, filled ones the glyph filled.

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QAbstractButton;
class QLabel;
class QPainter;
class QWidget;

namespace boxvane::screens {

enum class Glyph {
  plan,        // the plan page
  cargo,       // the cargo library
  container,   // the container library
  settings,
  add,
  edit,
  remove,      // delete
  copy,
  search,
  close,
  check,
  clearResult,
  chevronLeft,
  chevronRight,
  expandMore,
  expandLess,
  table,
  save,
  folder,
  openInNew,
  info,
  hint,
  weight,
  percent,
  boxes,
  calculate,
  restore,
  darkMode,
  lightMode,
  tune,
  warning,
  done,
  layers,
};

inline constexpr const char* kIconFontFile = "fonts/MaterialIcons-Regular.ttf";

class IconFont {
 public:
  // Loaded once per process: the installed "Material Icons" family, else the
  // file in <program folder>/data or <program folder>.
  static const IconFont& instance();

  bool available() const { return !family_.isEmpty(); }
  // The glyph's character when the font has it, else its stand-in text.
  QString text(Glyph glyph) const;
  bool hasGlyph(Glyph glyph) const;
  QFont font(int pixelSize, Glyph glyph) const;
  void paint(QPainter& painter, const QRectF& box, Glyph glyph, const QColor& colour,
             bool outlined = false) const;
  // Whether the glyph's traced outline still reads as the icon. Glyphs of
  // many fine parts (the plan page's cube in its frame) turn into a tangle
  // of double lines when traced; they are drawn filled in the normal state
  // too, where the muted colour still tells it from the selected one.
  static bool outlinesWell(Glyph glyph);

 private:
  explicit IconFont(QString family) : family_(std::move(family)) {}
  QString family_;
};

// Shows the glyph as the button's text, so it follows the style's colours.
void setGlyph(QAbstractButton* button, Glyph glyph, int pixelSize = 20);
QLabel* glyphLabel(Glyph glyph, int pixelSize, QWidget* parent = nullptr);

}  // namespace boxvane::screens
