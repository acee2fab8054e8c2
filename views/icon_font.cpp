/*
 * Turns an icon name into text, a font or a finished picture, with or without the icon font.
 * fromFolder and forApp settle the family when the object is made, and an empty family means the
 * font is unavailable. text and font both test that, so the characters match the font that icon
 * draws them in.
 */
#include "views/icon_font.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPainter>
#include <QPixmap>

#include "views/module_folder.h"
#include "views/ui_fonts.h"

namespace boxvane::views {
namespace {

struct IconRow {
  Icon icon;
  char32_t codepoint;
  const char* standIn;
};

constexpr IconRow kIcons[] = {
    {Icon::height, 0xEA16, "高"},       {Icon::rotateLeft, 0xE419, "⟲"},
    {Icon::rotateRight, 0xE41A, "⟳"},  {Icon::resetView, 0xF053, "复"},
    {Icon::fitView, 0xE56B, "全"},
    {Icon::firstStep, 0xE5DC, "⏮"},    {Icon::previousStep, 0xE5CB, "‹"},
    {Icon::play, 0xE037, "▶"},         {Icon::pause, 0xE034, "Ⅱ"},
    {Icon::nextStep, 0xE5CC, "›"},      {Icon::lastStep, 0xE5DD, "⏭"},
    {Icon::orientation, 0xE1C1, ""},   {Icon::size, 0xE41C, ""},
    {Icon::array, 0xE8F0, ""},         {Icon::cumulative, 0xE53B, ""},
    {Icon::weight, 0xEB5F, ""},
};

// Searches by value, so the table need not follow the enum's order; an icon without a row gets the
// first row.
const IconRow& rowOf(Icon icon) {
  for (const IconRow& row : kIcons) {
    if (row.icon == icon) return row;
  }
  return kIcons[0];
}

constexpr const char* kFamily = "Material Icons";

}  // namespace

IconFont IconFont::fromFolder(const QString& folder) {
  const QString path = QDir(folder).filePath(kIconFontFile);
  // Checked before the font database, so a folder without the file yields no family even if the
  // font was already loaded from elsewhere.
  if (!QFileInfo::exists(path)) return IconFont({});
  // Qt's font database outlives views; a font added once is reused.
  if (QFontDatabase::families().contains(kFamily)) return IconFont(kFamily);
  const int id = QFontDatabase::addApplicationFont(path);
  if (id < 0) return IconFont({});
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  return IconFont(families.isEmpty() ? QString() : families.front());
}

IconFont IconFont::forApp() {
  const QString folder = moduleFolder();
  IconFont beside = fromFolder(folder);
  if (beside.available()) return beside;
  return fromFolder(QDir(folder).filePath("data"));
}

QString IconFont::moduleFolder() {
  const std::filesystem::path folder = thisModuleFolder();
  // With no module folder known, the working directory is used instead.
  if (folder.empty()) return QDir::currentPath();
  // Going through UTF-8 keeps folder names outside ASCII intact.
  const std::u8string utf8 = folder.u8string();
  return QDir::cleanPath(QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()),
                                           static_cast<qsizetype>(utf8.size())));
}

QString IconFont::text(Icon icon) const {
  const IconRow& row = rowOf(icon);
  if (!available()) return QString::fromUtf8(row.standIn);
  const char32_t cp = row.codepoint;
  return QString::fromUcs4(&cp, 1);
}

QFont IconFont::font(int pixelSize) const {
  if (!available()) return uiFont(pixelSize);
  QFont f(family_);
  f.setPixelSize(pixelSize);
  return f;
}

QIcon IconFont::icon(Icon icon, const QColor& colour, int pixelSize) const {
  const qreal ratio = 2;  // sharp on high-density screens too
  // At size 20 the pixmap has 40 by 40 pixels, but once the ratio is set the painter still works
  // in 20 by 20 units.
  QPixmap pixmap(QSize(pixelSize, pixelSize) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setPen(colour);
  painter.setFont(font(available() ? pixelSize : pixelSize * 3 / 4));
  painter.drawText(QRectF(0, 0, pixelSize, pixelSize), Qt::AlignCenter, text(icon));
  // The painter must let go of the pixmap before the icon is made from it.
  painter.end();
  return QIcon(pixmap);
}

}  // namespace boxvane::views
