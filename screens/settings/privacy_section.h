#pragma once
// The switch of the local usage log, and its clear button while it is on.

#include "screens/widgets/card.h"
#include "store/app_store.h"

class QPushButton;

namespace boxvane::screens {

class SwitchRow;

class PrivacySection : public Card {
  Q_OBJECT

 public:
  explicit PrivacySection(store::AppStore& store, QWidget* parent = nullptr);
  void refresh();

 private:
  store::AppStore& store_;
  SwitchRow* usage_;
  QPushButton* clear_;
};

}  // namespace boxvane::screens
