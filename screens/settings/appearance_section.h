#pragma once
// The theme mode: follow the system, light or dark.

#include "screens/settings/section_card.h"
#include "store/app_store.h"

namespace boxvane::screens {

class SegmentedButtons;

class AppearanceSection : public SectionCard {
  Q_OBJECT

 public:
  explicit AppearanceSection(store::AppStore& store, QWidget* parent = nullptr);
  void refresh();

 private:
  store::AppStore& store_;
  SegmentedButtons* mode_;
};

}  // namespace boxvane::screens
