#pragma once
// A titled card of the settings page: an icon in the primary colour and a
// semi-bold title, then its children one under another, left-aligned.

#include <QString>

#include "screens/widgets/card.h"
#include "screens/widgets/icons.h"

class QVBoxLayout;

namespace boxvane::screens {

class SectionCard : public Card {
  Q_OBJECT

 public:
  SectionCard(const QString& title, Glyph icon, QWidget* parent = nullptr);

  QString title() const { return title_; }
  void addChild(QWidget* child);

 private:
  QString title_;
  QVBoxLayout* children_;
};

// The card's first line alone, for cards of their own layout.
QWidget* sectionTitleLine(const QString& title, Glyph icon, QWidget* parent);

}  // namespace boxvane::screens
