#pragma once
// One summary card: icon and small label, a large bold value with a small
// unit (shrunk to fit, never wrapped), and an optional third line, cut
// with "…" when too long and shown whole in its tooltip.

#include <QWidget>

#include "screens/widgets/card.h"
#include "screens/widgets/icons.h"
#include "screens/widgets/meaning.h"

class QLabel;

namespace boxvane::screens {

class SummaryCard : public Card {
  Q_OBJECT

 public:
  SummaryCard(Glyph glyph, const QString& label, const QString& unit, QWidget* parent = nullptr);

  void setValue(const QString& value);
  void setLabel(const QString& label, const QString& unit);
  // An empty note hides the third line.
  void setNote(const QString& note, Meaning meaning);

  QString value() const;
  QString label() const;
  QString unit() const;
  QString note() const;
  // The note as drawn at the card's width.
  QString shownNote() const;
  bool noteShown() const;

 private:
  class ValueLine;

  QLabel* name_;
  ValueLine* value_;
  QLabel* note_;
};

}  // namespace boxvane::screens
