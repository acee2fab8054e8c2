#include "screens/widgets/header_room.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>
#include <algorithm>

#include "screens/widgets/theme.h"

namespace boxvane::screens {
namespace {

// A pixel each side over the title's advance, so antialiased edges are not
// clipped by the section.
constexpr int kSpare = 2;

}  // namespace

int headerRoom(QHeaderView& header, int section) {
  header.ensurePolished();
  const Qt::Orientation orientation = header.orientation();
  const QString title =
      header.model() ? header.model()->headerData(section, orientation, Qt::DisplayRole).toString()
                     : QString();
  // The style's padding: what it takes off a section of a known width.
  constexpr int kProbe = 1000;
  QStyleOptionHeader option;
  option.initFrom(&header);
  option.section = section;
  option.orientation = orientation;
  option.text = title;
  if (orientation == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
  option.rect = QRect(0, 0, kProbe, std::max(header.height(), 1));
  QStyle* style = header.style();
  int insets = kProbe - style->subElementRect(QStyle::SE_HeaderLabel, &option, &header).width();
  // A sorting header's titles also give way to the arrow, in every section.
  if (header.isSortIndicatorShown()) {
    insets += style->subElementRect(QStyle::SE_HeaderArrow, &option, &header).width();
  }
  const int titleWidth =
      QFontMetrics(headerSectionFont(header.font())).horizontalAdvance(title) + 2 * kSpare;
  return std::max(header.sectionSizeHint(section), titleWidth + insets);
}

void giveHeadersRoom(QHeaderView& header) {
  for (int section = 0; section < header.count(); ++section) {
    if (header.isSectionHidden(section)) continue;
    if (header.sectionResizeMode(section) == QHeaderView::Stretch) continue;
    if (header.stretchLastSection() && header.visualIndex(section) == header.count() - 1) continue;
    const int room = headerRoom(header, section);
    if (header.sectionSize(section) < room) header.resizeSection(section, room);
  }
}

}  // namespace boxvane::screens
