#pragma once
// Finds table header titles that do not show whole. The header is painted,
// and each title's ink is measured against the same title painted alone in
// the face the style sheet gives header titles: a title its section cuts
// leaves less ink. A title wider than the room the style gives it counts as
// cut too, wherever it is placed.

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>
#include <algorithm>
#include <cstdlib>

namespace boxvane::testing {

namespace header_fits {

inline int difference(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
         std::abs(qBlue(a) - qBlue(b));
}

// The columns of `area` that hold ink (a pixel far from `fill`), first and last.
inline std::pair<int, int> inkSpan(const QImage& image, QRect area, QRgb fill) {
  area &= image.rect();
  int first = -1;
  int last = -1;
  for (int x = area.left(); x <= area.right(); ++x) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
      if (difference(image.pixel(x, y), fill) <= 120) continue;
      if (first < 0) first = x;
      last = x;
      break;
    }
  }
  return {first, last};
}

}  // namespace header_fits

// "section N "title": why" of every section of `header` whose title is cut;
// empty when all show whole. `titleFont` is the face the titles are painted
// in. Titles scrolled out of sight are left out; `looked` gets the sections
// whose titles were in sight.
inline QStringList cutHeaderTitles(QHeaderView& header, const QFont& titleFont,
                                   QList<int>* looked = nullptr) {
  using header_fits::inkSpan;
  QStringList cut;
  header.ensurePolished();
  QImage image(header.size(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  header.render(&image);
  const QFontMetrics metrics(titleFont);
  for (int section = 0; section < header.count(); ++section) {
    if (header.isSectionHidden(section)) continue;
    const QString title =
        header.model()->headerData(section, header.orientation(), Qt::DisplayRole).toString();
    if (title.isEmpty()) continue;
    const QString what = QStringLiteral("section %1 \"%2\": ").arg(section).arg(title);
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.section = section;
    option.orientation = header.orientation();
    option.state |= QStyle::State_Horizontal;
    option.text = title;
    option.rect = QRect(header.sectionViewportPosition(section), 0, header.sectionSize(section),
                        header.height());
    const QVariant align =
        header.model()->headerData(section, header.orientation(), Qt::TextAlignmentRole);
    const Qt::Alignment alignment =
        align.isValid() ? Qt::Alignment(align.toInt()) : header.defaultAlignment();
    const QRect room = header.style()->subElementRect(QStyle::SE_HeaderLabel, &option, &header);
    const int titleWidth = metrics.horizontalAdvance(title);
    // Where the title goes when it fits; one partly scrolled away is not judged.
    const QRect placed = QStyle::alignedRect(Qt::LeftToRight, alignment,
                                             QSize(titleWidth, room.height()), room);
    if (placed.left() < 0 || placed.right() >= header.width()) continue;
    if (looked) looked->append(section);
    if (room.width() < titleWidth) {
      cut << what + QStringLiteral("room %1 < title %2").arg(room.width()).arg(titleWidth);
      continue;
    }
    // The section's own fill, from the padding above the title, and the
    // title's colour, the pixel farthest from it.
    const QRgb fill = image.pixel(std::clamp(room.center().x(), 0, image.width() - 1),
                                  std::max(room.top() - 2, 0));
    const QRect area = room & image.rect();
    QRgb ink = fill;
    for (int x = area.left(); x <= area.right(); ++x) {
      for (int y = area.top(); y <= area.bottom(); ++y) {
        if (header_fits::difference(image.pixel(x, y), fill) >
            header_fits::difference(ink, fill)) {
          ink = image.pixel(x, y);
        }
      }
    }
    const auto [first, last] = inkSpan(image, room, fill);
    if (first < 0) {
      cut << what + QStringLiteral("no title painted");
      continue;
    }
    // The whole title, painted alone in the same colours.
    QImage alone(titleWidth + 40, metrics.height() + 8, QImage::Format_ARGB32);
    alone.fill(fill);
    {
      QPainter painter(&alone);
      painter.setFont(titleFont);
      painter.setPen(QColor::fromRgba(ink));
      painter.drawText(20, 4 + metrics.ascent(), title);
    }
    const auto [aloneFirst, aloneLast] = inkSpan(alone, alone.rect(), fill);
    const int shown = last - first + 1;
    const int whole = aloneLast - aloneFirst + 1;
    // A pixel either way for antialiasing at another position.
    if (shown < whole - 1) {
      cut << what + QStringLiteral("%1 px of its %2 px shown (ink %3..%4 in room %5..%6)")
                        .arg(shown).arg(whole).arg(first).arg(last)
                        .arg(room.left()).arg(room.right());
    } else if (shown > whole + 1) {
      cut << what + QStringLiteral("painted %1 px wide, %2 px in the expected face")
                        .arg(shown).arg(whole);
    }
  }
  return cut;
}

}  // namespace boxvane::testing
