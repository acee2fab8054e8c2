#pragma once
// The Material icon font shipped in the app's data folder, with short text
// stand-ins when the font file is missing so the controls stay usable.

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>

namespace boxvane::views {

enum class Icon {
  height,
  rotateLeft,
  rotateRight,
  resetView,
  fitView,
  firstStep,
  previousStep,
  play,
  pause,
  nextStep,
  lastStep,
  orientation,
  size,
  array,
  cumulative,
  weight,
};

inline constexpr const char* kIconFontFile = "fonts/MaterialIcons-Regular.ttf";

class IconFont {
 public:
  // Loads <folder>/fonts/MaterialIcons-Regular.ttf (once per process: Qt's
  // font database remembers it); no family when the file is missing or bad.
  static IconFont fromFolder(const QString& folder);
  // The folder of the module (app library or program) holding this code,
  // then its data subfolder, where the program keeps the app library.
  static IconFont forApp();
  // Folder of the loaded module containing the view code.
  static QString moduleFolder();

  bool available() const { return !family_.isEmpty(); }
  const QString& family() const { return family_; }
  // The glyph when the font is loaded, else the stand-in text.
  QString text(Icon icon) const;
  QFont font(int pixelSize) const;
  // The glyph drawn into a square icon of the given logical size.
  QIcon icon(Icon icon, const QColor& colour, int pixelSize = 20) const;

 private:
  explicit IconFont(QString family) : family_(std::move(family)) {}
  QString family_;
};

}  // namespace boxvane::views
