/*
 * Turns the seed colour and a dark flag into the application's look. The two colour sets are each
 * built once, and paletteOf() and styleSheetOf() derive the palette and the style sheet from the
 * same set, so widgets painted from either agree. applyTheme() puts both on the application. The
 * flag itself isn't stored: coloursOf() recovers the set from the lightness of a palette's window
 * colour, where paletteOf() has written the background.
 */
#include "screens/widgets/theme.h"

#include <QApplication>
#include <QFont>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

// The images of the style sheet live in this static library's resources,
// which a program linking it must register once.
static void initWidgetImages() {
  // The initialiser of a function-local static runs on the first call only, so styleSheetOf() can
  // call this every time. The function stays outside the namespace because Q_INIT_RESOURCE
  // declares a global symbol and would not link from inside one.
  static const bool done = [] {
    Q_INIT_RESOURCE(widgets);
    return true;
  }();
  (void)done;
}

namespace boxvane::screens {
namespace {

// Tones of the seed's hue: the scheme keeps the hue and varies saturation and
// lightness, as tonal palettes do, so both themes read as the same brand.
QColor tone(double saturation, double lightness) {
  // Only the hue is taken from the seed; its own saturation and lightness play no part. Both
  // arguments run from 0 to 1, and lightness 0 is black and 1 white whatever the saturation.
  const QColor seed = QColor::fromRgba(kSeedColour);
  return QColor::fromHslF(seed.hslHueF(), saturation, lightness);
}

// A saturation of 0.12 leaves a trace of the seed's hue in the greys.
QColor neutral(double lightness) { return tone(0.12, lightness); }

// A colour named with "on" is drawn over the one it is named after, so the two must stay far apart
// in lightness: primaryContainer is at 0.91 and onPrimaryContainer at 0.16. Change them in pairs.
ThemeColours buildLight() {
  ThemeColours c;
  c.dark = false;
  c.primary = QColor::fromRgba(kSeedColour);
  c.onPrimary = QColor(0xFF, 0xFF, 0xFF);
  c.primaryContainer = tone(0.90, 0.91);
  c.onPrimaryContainer = tone(0.90, 0.16);
  c.background = QColor::fromRgba(0xFFF4F6FA);
  c.surface = QColor(0xFF, 0xFF, 0xFF);
  c.mutedSurface = tone(0.28, 0.93);
  c.text = neutral(0.11);
  c.secondaryText = neutral(0.38);
  c.outline = neutral(0.62);
  c.cardOutline = QColor::fromRgba(0xFFE2E6EE);
  c.inputOutline = QColor::fromRgba(0xFFDDE2EA);
  c.inputFill = QColor(0xFF, 0xFF, 0xFF);
  c.error = QColor::fromRgba(0xFFBA1A1A);
  c.onError = QColor(0xFF, 0xFF, 0xFF);
  c.errorContainer = QColor::fromRgba(0xFFFFDAD6);
  c.onErrorContainer = QColor::fromRgba(0xFF410002);
  c.ok = QColor::fromRgba(0xFF43A047);
  c.inverseSurface = neutral(0.19);
  c.onInverseSurface = neutral(0.94);
  // The style sheet uses this for button text on the snack bar's dark inverse surface (0.19),
  // hence a pale tone instead of the seed itself.
  c.inversePrimary = tone(0.95, 0.80);
  return c;
}

// Lightness runs the other way from the light set: the surfaces sit between 0.1 and 0.2 and text
// at 0.90, while the primary colour rises to 0.79 to stand out on them. The inverse surface is
// light here, so inversePrimary can be the seed.
ThemeColours buildDark() {
  ThemeColours c;
  c.dark = true;
  c.primary = tone(0.95, 0.79);
  c.onPrimary = tone(0.90, 0.19);
  c.primaryContainer = tone(0.75, 0.30);
  c.onPrimaryContainer = tone(0.95, 0.91);
  c.background = QColor::fromRgba(0xFF101418);
  c.surface = neutral(0.105);
  c.mutedSurface = neutral(0.19);
  c.text = neutral(0.90);
  c.secondaryText = neutral(0.72);
  c.outline = neutral(0.45);
  c.cardOutline = QColor::fromRgba(0xFF2A3038);
  c.inputOutline = QColor::fromRgba(0xFF2A3038);
  c.inputFill = QColor::fromRgba(0xFF1A1F26);
  c.error = QColor::fromRgba(0xFFFFB4AB);
  c.onError = QColor::fromRgba(0xFF690005);
  c.errorContainer = QColor::fromRgba(0xFF93000A);
  c.onErrorContainer = QColor::fromRgba(0xFFFFDAD6);
  c.ok = QColor::fromRgba(0xFF43A047);
  c.inverseSurface = neutral(0.90);
  c.onInverseSurface = neutral(0.19);
  c.inversePrimary = QColor::fromRgba(kSeedColour);
  return c;
}

// Writes a colour as style sheets read it. The #rrggbb form would drop the alpha, so translucent
// colours use rgba() with an alpha from 0 to 255: the hover tint's 0.08 comes out as 20 and the
// disabled text's 0.38 as 97.
QString hex(const QColor& colour) {
  if (colour.alpha() == 255) return colour.name(QColor::HexRgb);
  return QStringLiteral("rgba(%1, %2, %3, %4)")
      .arg(colour.red())
      .arg(colour.green())
      .arg(colour.blue())
      .arg(colour.alpha());
}

}  // namespace

// Built on the first call and kept until the program ends, so callers may hold the reference.
const ThemeColours& lightColours() {
  static const ThemeColours colours = buildLight();
  return colours;
}

const ThemeColours& darkColours() {
  static const ThemeColours colours = buildDark();
  return colours;
}

const ThemeColours& themeColours(bool dark) { return dark ? darkColours() : lightColours(); }

// The background #F4F6FA has lightness (244 + 250) / 2 = 247 and picks the light set; #101418 has
// (16 + 24) / 2 = 20 and picks the dark one. A changed background must stay on its own side of
// 128, or widgets would get the other theme's colours.
const ThemeColours& coloursOf(const QPalette& palette) {
  return themeColours(palette.color(QPalette::Window).lightness() < 128);
}

const ThemeColours& coloursOf(const QWidget* widget) {
  return coloursOf(widget ? widget->palette() : QApplication::palette());
}

// Active and Inactive get equal colours, so a window doesn't change its look on losing focus.
// Roles not set for Disabled further down keep what the default-constructed palette holds.
QPalette paletteOf(const ThemeColours& c) {
  QPalette p;
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::Window, c.background);
    p.setColor(group, QPalette::WindowText, c.text);
    p.setColor(group, QPalette::Base, c.inputFill);
    p.setColor(group, QPalette::AlternateBase, c.mutedSurface);
    p.setColor(group, QPalette::Text, c.text);
    p.setColor(group, QPalette::PlaceholderText, c.secondaryText);
    p.setColor(group, QPalette::Button, c.surface);
    p.setColor(group, QPalette::ButtonText, c.text);
    p.setColor(group, QPalette::BrightText, c.error);
    p.setColor(group, QPalette::Highlight, c.primary);
    p.setColor(group, QPalette::HighlightedText, c.onPrimary);
    p.setColor(group, QPalette::Link, c.primary);
    p.setColor(group, QPalette::ToolTipBase, c.inverseSurface);
    p.setColor(group, QPalette::ToolTipText, c.onInverseSurface);
    p.setColor(group, QPalette::Light, c.surface.lighter(115));
    p.setColor(group, QPalette::Midlight, c.mutedSurface);
    p.setColor(group, QPalette::Mid, c.outline);
    p.setColor(group, QPalette::Dark, c.outline.darker(120));
    p.setColor(group, QPalette::Shadow, QColor(0, 0, 0, 60));
  }
  QColor disabledText = c.text;
  // Partly transparent text fades towards whatever lies behind it, so one value suits both themes.
  disabledText.setAlphaF(0.38f);
  p.setColor(QPalette::Disabled, QPalette::Window, c.background);
  p.setColor(QPalette::Disabled, QPalette::Base, c.inputFill);
  p.setColor(QPalette::Disabled, QPalette::Button, c.mutedSurface);
  p.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
  p.setColor(QPalette::Disabled, QPalette::Text, disabledText);
  p.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
  p.setColor(QPalette::Disabled, QPalette::Highlight, c.mutedSurface);
  return p;
}

// Fills a style sheet template by plain text replacement. An @name without an entry below would
// stay in the text as it is, so a new name needs a line in the table. Many rules select widgets by
// dynamic properties such as card, variant or segment; a property changed after the widget was
// styled shows only once the style is applied again.
QString styleSheetOf(const ThemeColours& c) {
  // The url(:/boxvane/...) images below resolve only once the resources are registered.
  initWidgetImages();
  QColor disabledText = c.text;
  disabledText.setAlphaF(0.38f);
  QColor hoverTint = c.primary;
  hoverTint.setAlphaF(0.08f);
  // Header arrows are styled only where a header sorts: Qt 6.4 takes the
  // width of a styled arrow off every section's title, arrow shown or not,
  // so a title sized to fit is cut ("毛重 (kg" without its parenthesis).
  // Qt style sheets take whole-pixel border widths: the focused outline is
  // drawn 2 px wide and the padding gives back the extra pixel so text stays put.
  QString css = QStringLiteral(R"(
QWidget[page="true"] { background: @bg; }
QFrame[card="true"] { background: @surface; border: 1px solid @cardOutline; border-radius: 14px; }
QFrame[card="true"] QLabel { background: transparent; border: none; }
QLabel[meaning="error"] { color: @error; }
QLabel[meaning="ok"] { color: @ok; }
QLabel[meaning="muted"] { color: @secondary; }
QLabel[meaning="primary"] { color: @primary; }
QLineEdit, QAbstractSpinBox, QComboBox, QPlainTextEdit, QTextEdit {
  background: @inputFill; color: @text; border: 1px solid @inputOutline; border-radius: 10px;
  padding: 6px 10px; selection-background-color: @primary; selection-color: @onPrimary; }
QLineEdit:focus, QAbstractSpinBox:focus, QComboBox:focus, QPlainTextEdit:focus, QTextEdit:focus {
  border: 2px solid @seed; padding: 5px 9px; }
QLineEdit:disabled, QAbstractSpinBox:disabled, QComboBox:disabled { color: @disabled; }
QLineEdit[refused="true"], QLineEdit[refused="true"]:focus { border: 2px solid @error;
  padding: 5px 9px; }
QComboBox::drop-down { border: none; width: 24px; subcontrol-origin: padding;
  subcontrol-position: center right; }
QComboBox::down-arrow { image: url(:/boxvane/arrow_down_@arrowTheme.png); width: 10px; height: 6px; }
QComboBox::down-arrow:disabled { image: none; }
QPushButton { border-radius: 10px; }
QPushButton[variant="filled"] { background: @primary; color: @onPrimary; border: none;
  min-height: 46px; padding: 0 18px; font-weight: 600; }
QPushButton[variant="filled"]:hover { background: @primaryHover; }
QPushButton[variant="filled"]:disabled { background: @muted; color: @disabled; }
QPushButton[variant="filled"][danger="true"] { background: @error; color: @onError; }
QPushButton[variant="outlined"] { background: transparent; color: @primary;
  border: 1px solid @outline; min-height: 44px; padding: 0 16px; }
QPushButton[variant="outlined"]:hover { background: @hoverTint; }
QPushButton[variant="outlined"]:disabled { color: @disabled; border-color: @cardOutline; }
QPushButton[variant="text"] { background: transparent; color: @primary; border: none;
  padding: 4px 10px; min-height: 32px; }
QPushButton[variant="text"]:hover { background: @hoverTint; }
QToolButton[variant="icon"] { background: transparent; border: none; border-radius: 18px;
  padding: 6px; color: @text; }
QToolButton[variant="icon"]:hover { background: @hoverTint; }
QToolButton[variant="icon"]:disabled { color: @disabled; }
QPushButton[chip="true"] { background: @surface; color: @text; border: 1px solid @outline;
  border-radius: 8px; padding: 4px 10px; min-height: 30px; }
QPushButton[chip="true"]:hover { background: @hoverTint; }
QPushButton[chip="true"]:checked { background: @primaryContainer; color: @onPrimaryContainer;
  border-color: @primaryContainer; font-weight: 600; }
QPushButton[segment] { background: transparent; color: @text; border: 1px solid @outline;
  min-height: 36px; padding: 0 16px; border-radius: 0; }
QPushButton[segment="first"] { border-top-left-radius: 18px; border-bottom-left-radius: 18px; }
QPushButton[segment="last"] { border-top-right-radius: 18px; border-bottom-right-radius: 18px; }
QPushButton[segment="only"] { border-radius: 18px; }
QPushButton[segment]:checked { background: @primaryContainer; color: @onPrimaryContainer;
  font-weight: 600; }
QFrame[snackBar="true"] { background: @inverseSurface; border-radius: 8px; border: none; }
QFrame[snackBar="true"] QLabel { color: @onInverseSurface; background: transparent; }
QFrame[snackBar="true"] QPushButton { color: @inversePrimary; background: transparent;
  border: none; font-weight: 600; padding: 4px 10px; }
QFrame[noticeBanner="true"] { background: @errorContainer; border-radius: 12px; border: none; }
QFrame[noticeBanner="true"] QLabel { color: @onErrorContainer; background: transparent; }
QFrame[noticeBanner="true"] QPushButton { color: @onErrorContainer; background: transparent;
  border: none; font-weight: 600; padding: 4px 10px; }
QToolTip { color: @onInverseSurface; background: @inverseSurface; border: none; padding: 4px 8px; }
QHeaderView::section { background: @muted; color: @text; border: none; padding: 6px 4px;
  font-weight: @headerWeight; }
QTreeView[sortable="true"] QHeaderView::section { padding-right: 20px; }
QTreeView[sortable="true"] QHeaderView::down-arrow,
QTreeView[sortable="true"] QHeaderView::up-arrow { subcontrol-origin: padding;
  subcontrol-position: center right; right: 6px; width: 10px; height: 6px; }
QTreeView[sortable="true"] QHeaderView::down-arrow {
  image: url(:/boxvane/arrow_down_@arrowTheme.png); }
QTreeView[sortable="true"] QHeaderView::up-arrow {
  image: url(:/boxvane/arrow_up_@arrowTheme.png); }
QTreeView[inCard="true"] QHeaderView::section:first { border-top-left-radius: 10px; }
QTreeView[inCard="true"] QHeaderView::section:last { border-top-right-radius: 10px; }
QTreeView[inCard="true"] QHeaderView::section:only-one { border-top-left-radius: 10px;
  border-top-right-radius: 10px; }
QTreeView, QListView, QTableView { background: transparent; border: none; color: @text; }
QTreeView[rowChoice="true"]::item:selected { background: @primaryContainer;
  color: @onPrimaryContainer; }
QScrollArea { background: transparent; border: none; }
QScrollArea > QWidget > QWidget { background: transparent; }
)");
  // The leading @ is part of the key, so "@primary" doesn't match inside "@onPrimary"; order
  // matters only between keys that begin alike, as "@error" has to follow "@errorContainer". The
  // hover colour brightens less on dark, by a factor of 1.08 instead of 1.15, as the primary
  // colour is already pale there.
  const struct {
    const char* key;
    QColor colour;
  } values[] = {
      {"@primaryHover", c.dark ? c.primary.lighter(108) : c.primary.lighter(115)},
      {"@primaryContainer", c.primaryContainer},
      {"@onPrimaryContainer", c.onPrimaryContainer},
      {"@onPrimary", c.onPrimary},
      {"@primary", c.primary},
      {"@bg", c.background},
      {"@surface", c.surface},
      {"@cardOutline", c.cardOutline},
      {"@inputOutline", c.inputOutline},
      {"@inputFill", c.inputFill},
      {"@onErrorContainer", c.onErrorContainer},
      {"@errorContainer", c.errorContainer},
      {"@onError", c.onError},
      {"@error", c.error},
      {"@ok", c.ok},
      {"@secondary", c.secondaryText},
      {"@text", c.text},
      {"@seed", QColor::fromRgba(kSeedColour)},
      {"@disabled", disabledText},
      {"@muted", c.mutedSurface},
      {"@outline", c.outline},
      {"@hoverTint", hoverTint},
      {"@onInverseSurface", c.onInverseSurface},
      {"@inverseSurface", c.inverseSurface},
      {"@inversePrimary", c.inversePrimary},
  };
  css.replace(QLatin1String("@headerWeight"), QString::number(kHeaderSectionWeight));
  css.replace(QLatin1String("@arrowTheme"), c.dark ? QLatin1String("dark") : QLatin1String("light"));
  // Longer keys first in the table, so "@primary" never eats "@primaryHover".
  for (const auto& v : values) css.replace(QLatin1String(v.key), hex(v.colour));
  return css;
}

// Can be called again to switch between dark and light, since palette and style sheet are both
// replaced whole. A SystemTheme has to be constructed before the first call, or it would copy this
// palette instead of the platform's.
void applyTheme(QApplication& app, bool dark) {
  // Fusion paints from the palette on every platform, whereas native styles may ignore parts of
  // it.
  if (app.style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) {
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  }
  const ThemeColours& colours = themeColours(dark);
  app.setPalette(paletteOf(colours));
  app.setStyleSheet(styleSheetOf(colours));
}

// Puts the weight that the style sheet gives header sections on a copy of the header's font, so
// that a title measured with it has the width it is painted with. Both must keep reading
// kHeaderSectionWeight.
QFont headerSectionFont(const QFont& headerFont) {
  QFont font = headerFont;
  font.setWeight(QFont::Weight(kHeaderSectionWeight));
  return font;
}

void applyAppFonts(QApplication& app) {
  QFont font = app.font();
  // Tried in order; a family that isn't installed is passed over for the next.
  font.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Microsoft YaHei UI"),
                    QStringLiteral("PingFang SC")});
  font.setPixelSize(14);
  app.setFont(font);
}

}  // namespace boxvane::screens
