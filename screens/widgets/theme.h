#pragma once
// Common widgets and the theme of the screens.
//
//   theme.h            ThemeColours (light / dark, derived from the seed), the
//                      QPalette and style sheet built from them, applyTheme(),
//                      applyAppFonts(), coloursOf(widget) for painting code
//   meaning.h          Meaning (error, ok, muted, ...) -> colour of the theme
//   system_theme.h     whether the desktop asks for dark
//   one_shot_timer.h   OneShotTimer with a Qt and a manual (test) implementation
//   snack_bar.h        SnackBarHost::of(widget)->show(...): 4-second floating
//                      messages; showReplacing() for refusals
//   card.h             Card: flat rounded frame with a 1-px outline
//   buttons.h          filled / outlined / text / icon button makers
//   chip.h             ChoiceChip: a selectable chip
//   segmented_buttons.h SegmentedButtons: exactly one segment selected
//   modal_seam.h       execModal(), confirmAction(); tests preset the answer
//   icons.h            Glyph and the Material icon font with text stand-ins
//   flow_layout.h      FlowLayout: wrapping rows of chips or buttons
//   busy_indicator.h   BusyIndicator: the turning progress ring
//
// Widgets style themselves through dynamic properties that the style sheet
// matches (for example `card="true"`, `variant="filled"`), so no widget
// carries colour literals of its own.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

class QApplication;
class QWidget;

namespace boxvane::screens {

inline constexpr unsigned kSeedColour = 0xFF1565C0;

// Colour roles of a derived scheme plus the fixed colours of the two themes.
struct ThemeColours {
  bool dark = false;
  QColor primary;
  QColor onPrimary;
  QColor primaryContainer;
  QColor onPrimaryContainer;
  QColor background;       // page background (fixed)
  QColor surface;          // cards, bars
  QColor mutedSurface;     // tracks, header strips, chips
  QColor text;
  QColor secondaryText;    // "muted" text
  QColor outline;          // grips, separators
  QColor cardOutline;      // fixed
  QColor inputOutline;     // fixed
  QColor inputFill;        // fixed
  QColor error;
  QColor onError;
  QColor errorContainer;
  QColor onErrorContainer;
  QColor ok;               // 0xFF43A047 in both themes
  QColor inverseSurface;   // snack bars
  QColor onInverseSurface;
  QColor inversePrimary;   // snack bar actions
};

// Both built from kSeedColour; they differ in brightness and the fixed colours.
const ThemeColours& lightColours();
const ThemeColours& darkColours();
const ThemeColours& themeColours(bool dark);

// The theme a widget is painted with, told by its palette's window lightness.
const ThemeColours& coloursOf(const QWidget* widget);
const ThemeColours& coloursOf(const QPalette& palette);

QPalette paletteOf(const ThemeColours& colours);
QString styleSheetOf(const ThemeColours& colours);

// Fusion style, palette and style sheet for the whole application.
void applyTheme(QApplication& app, bool dark);
// "Noto Sans CJK SC" first, then "Microsoft YaHei UI", "PingFang SC".
void applyAppFonts(QApplication& app);

// Sizes fixed by the look of the program.
inline constexpr int kCardRadius = 14;
inline constexpr int kInputRadius = 10;
inline constexpr int kButtonRadius = 10;
inline constexpr int kFilledButtonHeight = 46;
inline constexpr int kOutlinedButtonHeight = 44;
// Table header titles are semi-bold.
inline constexpr int kHeaderSectionWeight = 600;

// The face the style sheet paints a header's section titles in, given the
// header widget's own font.
QFont headerSectionFont(const QFont& headerFont);

}  // namespace boxvane::screens
