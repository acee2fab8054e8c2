/*
 * Turns a Glyph into a character of the icon font or, failing that, into a short text. text() and
 * font() both decide by hasGlyph(), so their results belong together and must be asked for the
 * same glyph; paint(), setGlyph() and glyphLabel() each use them as such a pair. The font is
 * looked up once, on the first call of instance(), and shared from then on.
 */
#include "screens/widgets/icons.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace boxvane::screens {
namespace {

struct GlyphRow {
  Glyph glyph;
  char32_t codepoint;
  const char* standIn;
};

// Rows are found by their glyph, so their order need not follow the enum. A new Glyph needs a row
// here.
constexpr GlyphRow kGlyphs[] = {
    {Glyph::plan, 0xE9FE, "方"},         {Glyph::cargo, 0xE1A1, "货"},
    {Glyph::container, 0xE558, "箱"},    {Glyph::settings, 0xE8B8, "设"},
    {Glyph::add, 0xE145, "+"},           {Glyph::edit, 0xE3C9, "改"},
    {Glyph::remove, 0xE872, "删"},       {Glyph::copy, 0xE14D, "复"},
    {Glyph::search, 0xE8B6, "搜"},       {Glyph::close, 0xE5CD, "×"},
    {Glyph::check, 0xE5CA, "✓"},         {Glyph::clearResult, 0xE16C, "清"},
    {Glyph::chevronLeft, 0xE5CB, "‹"},   {Glyph::chevronRight, 0xE5CC, "›"},
    {Glyph::expandMore, 0xE5CF, "▾"},    {Glyph::expandLess, 0xE5CE, "▴"},
    {Glyph::table, 0xE265, "表"},        {Glyph::save, 0xE161, "存"},
    {Glyph::folder, 0xE2C8, "夹"},       {Glyph::openInNew, 0xE89E, "开"},
    {Glyph::info, 0xE88E, "i"},          {Glyph::hint, 0xE0F0, "!"},
    {Glyph::weight, 0xEB5F, "重"},       {Glyph::percent, 0xEB58, "%"},
    {Glyph::boxes, 0xE97F, "件"},        {Glyph::calculate, 0xEA5F, "算"},
    {Glyph::restore, 0xE8B3, "复"},      {Glyph::darkMode, 0xE51C, "暗"},
    {Glyph::lightMode, 0xE518, "亮"},    {Glyph::tune, 0xE429, "调"},
    {Glyph::warning, 0xE002, "!"},       {Glyph::done, 0xE86C, "✓"},
    {Glyph::layers, 0xE53B, "层"},
};

const GlyphRow& rowOf(Glyph glyph) {
  for (const GlyphRow& row : kGlyphs) {
    if (row.glyph == glyph) return row;
  }
  // A glyph without a row shows as the first one, so the caller always gets a valid reference.
  return kGlyphs[0];
}

constexpr const char* kFamily = "Material Icons";

// Tries the installed family, then the font file under data, then the one beside the program. A
// file that is absent or does not load passes the turn to the next folder. An empty result makes
// available() false, and every glyph then falls back to its text.
QString loadFamily() {
  if (QFontDatabase::families().contains(QLatin1String(kFamily))) {
    return QString::fromLatin1(kFamily);
  }
  const QDir program(QCoreApplication::applicationDirPath());
  for (const QString& folder : {program.filePath(QStringLiteral("data")), program.path()}) {
    const QString path = QDir(folder).filePath(QLatin1String(kIconFontFile));
    if (!QFileInfo::exists(path)) continue;
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0) continue;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    // The name comes from the loaded file itself, so family_ is right even if it differs from
    // kFamily.
    if (!families.isEmpty()) return families.front();
  }
  return {};
}

}  // namespace

const IconFont& IconFont::instance() {
  // QFontDatabase needs the application object, so the first call must come after that is
  // constructed. The result is kept, even an empty one.
  static const IconFont font(loadFamily());
  return font;
}

bool IconFont::outlinesWell(Glyph glyph) { return glyph != Glyph::plan; }

bool IconFont::hasGlyph(Glyph glyph) const {
  // With an empty family Qt would test some default font instead.
  if (!available()) return false;
  QFont f(family_);
  return QFontMetrics(f).inFontUcs4(static_cast<uint>(rowOf(glyph).codepoint));
}

QString IconFont::text(Glyph glyph) const {
  const GlyphRow& row = rowOf(glyph);
  if (!hasGlyph(glyph)) return QString::fromUtf8(row.standIn);
  const char32_t cp = row.codepoint;
  return QString::fromUcs4(&cp, 1);
}

QFont IconFont::font(int pixelSize, Glyph glyph) const {
  QFont f;
  if (hasGlyph(glyph)) {
    f = QFont(family_);
  } else {
    // Stand-ins are text: one CJK character reads best a little smaller.
    f.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Microsoft YaHei UI"),
                   QStringLiteral("PingFang SC")});
    // A 20 px icon becomes 15 px text. Sizes of 13 or less end at 10, which for the smallest is
    // more than was asked.
    pixelSize = std::max(10, pixelSize * 3 / 4);
    f.setBold(true);
  }
  f.setPixelSize(pixelSize);
  return f;
}

void IconFont::paint(QPainter& painter, const QRectF& box, Glyph glyph, const QColor& colour,
                     bool outlined) const {
  const int size = static_cast<int>(std::min(box.width(), box.height()));
  const QFont f = font(size, glyph);
  const QString t = text(glyph);
  // Font, pen, brush and render hint change below; the caller gets its painter back as it was.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  // `outlined` is only a wish: a glyph that does not trace well is filled all the same.
  if (!outlined || !outlinesWell(glyph)) {
    painter.setFont(f);
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, t);
  } else {
    QPainterPath path;
    path.addText(0, 0, f, t);
    const QRectF bounds = path.boundingRect();
    // The text was laid on a baseline at the origin, so the traced shape is moved by its own
    // bounds; this centres what is seen rather than the font's line box.
    path.translate(box.center() - bounds.center());
    // The stroke grows with the icon, about 1.7 at 24 px, and stays at 1.2 for sizes up to 16.
    painter.setPen(QPen(colour, std::max(1.2, size / 14.0)));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
  }
  painter.restore();
}

void setGlyph(QAbstractButton* button, Glyph glyph, int pixelSize) {
  const IconFont& icons = IconFont::instance();
  button->setFont(icons.font(pixelSize, glyph));
  button->setText(icons.text(glyph));
}

QLabel* glyphLabel(Glyph glyph, int pixelSize, QWidget* parent) {
  const IconFont& icons = IconFont::instance();
  auto* label = new QLabel(icons.text(glyph), parent);
  label->setFont(icons.font(pixelSize, glyph));
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace boxvane::screens
