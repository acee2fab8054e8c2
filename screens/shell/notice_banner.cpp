/*
 * Builds a warning glyph, a column of selectable text lines and a close button in one row. Closing
 * only schedules the banner's own deletion; whoever placed it can react to its destroyed signal,
 * as MainShell does to remove the surrounding frame.
 */
#include "screens/shell/notice_banner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/widgets/icons.h"

namespace boxvane::screens {

NoticeBanner::NoticeBanner(const std::vector<std::string>& lines, QWidget* parent)
    : QFrame(parent) {
  setObjectName(QStringLiteral("noticeBanner"));
  setProperty("noticeBanner", true);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 10, 8, 10);
  row->setSpacing(12);
  // Top alignment keeps the glyph beside the first line when the text wraps.
  row->addWidget(glyphLabel(Glyph::warning, 22, this), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  for (const std::string& line : lines) {
    auto* label = new QLabel(QString::fromStdString(line), this);
    label->setObjectName(QStringLiteral("noticeBannerLine"));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    texts->addWidget(label);
  }
  row->addLayout(texts, 1);
  auto* close = new QPushButton(QStringLiteral("知道了"), this);
  close->setObjectName(QStringLiteral("noticeBannerClose"));
  close->setCursor(Qt::PointingHandCursor);
  // Deletion is deferred because the button is a child of the banner and is still emitting its
  // signal here.
  connect(close, &QPushButton::clicked, this, &QObject::deleteLater);
  row->addWidget(close, 0, Qt::AlignTop);
}

}  // namespace boxvane::screens
