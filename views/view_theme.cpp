/*
 * Derives the view colours by blending roles of the given palette, with separate blend weights for
 * dark and light palettes.
 */
#include "views/view_theme.h"

namespace boxvane::views {
namespace {

// Linear blend per channel: t = 0 gives a, t = 1 gives b. The result is opaque, as no alpha is
// passed on.
QColor mix(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                          a.greenF() + (b.greenF() - a.greenF()) * t,
                          a.blueF() + (b.blueF() - a.blueF()) * t);
}

}  // namespace

bool isDarkPalette(const QPalette& palette) {
  return palette.color(QPalette::Window).lightness() < 128;
}

ViewTheme viewTheme(const QPalette& palette) {
  const bool dark = isDarkPalette(palette);
  const QColor base = palette.color(QPalette::Base);
  const QColor text = palette.color(QPalette::WindowText);
  const QColor primary = palette.color(QPalette::Highlight);
  // The values are positional and must keep the member order of ViewTheme.
  return {dark,
          primary,
          mix(base, primary, dark ? 0.45 : 0.22),
          mix(palette.color(QPalette::Window), text, 0.62),
          mix(base, text, dark ? 0.10 : 0.05),
          mix(base, text, 0.12)};
}

}  // namespace boxvane::views
