/*
 * Lays out one row with a title, a count and, when given, an extra text. The labels are the only
 * storage of these texts, so the accessors read them back from there.
 */
#include "screens/containers/group_header.h"

#include <QHBoxLayout>
#include <QLabel>

#include "screens/widgets/meaning.h"

namespace boxvane::screens {

GroupHeader::GroupHeader(const QString& title, int count, const QString& extra, QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 14, 4, 6);
  row->setSpacing(8);

  title_ = new QLabel(title, this);
  title_->setObjectName("groupTitle");
  QFont font = title_->font();
  font.setWeight(QFont::DemiBold);
  font.setPixelSize(15);
  title_->setFont(font);
  setTextMeaning(title_, Meaning::primary);
  row->addWidget(title_);

  count_ = new QLabel(QString::number(count), this);
  count_->setObjectName("groupCount");
  // This smaller font is used again for the extra text, so the two match.
  QFont small = count_->font();
  small.setPixelSize(12);
  count_->setFont(small);
  setTextMeaning(count_, Meaning::muted);
  row->addWidget(count_);
  // Separates the two sides: title and count stay left, and whatever is added after it goes to the
  // right edge.
  row->addStretch(1);

  // For an empty text no label is made and extra_ stays null, which extra() has to check.
  if (!extra.isEmpty()) {
    extra_ = new QLabel(extra, this);
    extra_->setObjectName("groupExtra");
    extra_->setFont(small);
    setTextMeaning(extra_, Meaning::muted);
    row->addWidget(extra_);
  }
}

QString GroupHeader::title() const { return title_->text(); }
QString GroupHeader::countText() const { return count_->text(); }
QString GroupHeader::extra() const { return extra_ ? extra_->text() : QString(); }

}  // namespace boxvane::screens
