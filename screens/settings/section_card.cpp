/*
 * Builds titled settings cards. sectionTitleLine() makes the icon and title line for any card, and
 * SectionCard puts that line above a column that addChild() fills in call order.
 */
#include "screens/settings/section_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "screens/widgets/meaning.h"

namespace boxvane::screens {

QWidget* sectionTitleLine(const QString& title, Glyph icon, QWidget* parent) {
  auto* line = new QWidget(parent);
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(10);
  QLabel* glyph = glyphLabel(icon, 22, line);
  glyph->setObjectName("sectionIcon");
  setTextMeaning(glyph, Meaning::primary);
  row->addWidget(glyph);
  auto* label = new QLabel(title, line);
  label->setObjectName("sectionTitle");
  QFont font = label->font();
  font.setPixelSize(16);
  font.setWeight(QFont::DemiBold);
  label->setFont(font);
  row->addWidget(label);
  row->addStretch(1);
  return line;
}

SectionCard::SectionCard(const QString& title, Glyph icon, QWidget* parent)
    : Card(parent), title_(title) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 18, 20, 18);
  column->setSpacing(12);
  column->addWidget(sectionTitleLine(title, icon, this));
  // A layout of its own gives the children 10 px between them, while the title keeps 12 px above
  // the first one.
  children_ = new QVBoxLayout;
  children_->setSpacing(10);
  column->addLayout(children_);
}

void SectionCard::addChild(QWidget* child) {
  // From here on the card owns the child and deletes it with itself.
  child->setParent(this);
  children_->addWidget(child);
}

}  // namespace boxvane::screens
