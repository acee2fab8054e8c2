#pragma once
// One box type of the cargo library: colour, name, size and weight, chips
// for the stack class, the allowed orientations and restrictions, and a menu
// to edit, copy or delete it. Tapping the card edits it.

#include <functional>

#include "model/box_type.h"
#include "screens/widgets/card.h"

class QMenu;

namespace boxvane::screens {

class CargoCard : public Card {
  Q_OBJECT

 public:
  struct Actions {
    std::function<void()> edit;
    std::function<void()> copy;
    std::function<void()> remove;
  };

  CargoCard(const BoxType& box, Actions actions, QWidget* parent = nullptr);

  // Entries "cardEdit", "cardCopy", "cardDelete", in this order.
  QMenu* menu() const { return menu_; }
  // The chip texts in order ("堆码 80", "A", ..., "有限制").
  QStringList chipTexts() const;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Actions actions_;
  QMenu* menu_;
};

}  // namespace boxvane::screens
