#pragma once
// A flat card: surface colour, rounded corners (14) and a 1-px outline, no
// shadow and no outer margin. The style sheet draws it.

#include <QFrame>

namespace boxvane::screens {

class Card : public QFrame {
  Q_OBJECT

 public:
  explicit Card(QWidget* parent = nullptr);
};

}  // namespace boxvane::screens
