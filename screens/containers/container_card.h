#pragma once
// One container type on the library page: its family colour, name, sizes,
// door and a menu whose entries follow the card's flags. The card only asks;
// the page carries the actions out.

#include "screens/containers/container_entries.h"
#include "screens/widgets/card.h"

class QMenu;
class QToolButton;

namespace boxvane::screens {

class ContainerCard : public Card {
  Q_OBJECT

 public:
  explicit ContainerCard(CardEntry entry, QWidget* parent = nullptr);

  const CardEntry& entry() const { return entry_; }
  // The menu's entries, in order; each carries its CardAction as data.
  QMenu* menu() const { return menu_; }

 signals:
  void actionChosen(boxvane::screens::CardAction action);

 private:
  CardEntry entry_;
  QMenu* menu_;
};

}  // namespace boxvane::screens
