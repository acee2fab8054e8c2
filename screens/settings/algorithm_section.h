#pragma once
// The packing options the engine reads. Keeps nothing of its own: refresh()
// shows the store's current options, and each control hands the store a
// copy of them in which only its own field differs.

#include "screens/settings/section_card.h"
#include "store/app_store.h"

class QLabel;
class QSlider;

namespace boxvane::screens {

class EnumSelector;
class SegmentedButtons;
class SwitchRow;

class AlgorithmSection : public SectionCard {
  Q_OBJECT

 public:
  explicit AlgorithmSection(store::AppStore& store, QWidget* parent = nullptr);

  void refresh();

 private:
  void change(const PackOptions::Changes& changes);
  SwitchRow* addSwitch(const char* objectName, const char* title, const char* subtitle,
                       std::optional<bool> PackOptions::Changes::*field);

  store::AppStore& store_;
  EnumSelector* sort_;
  EnumSelector* placement_;
  SegmentedButtons* level_;
  QLabel* levelNote_;
  QWidget* timeLimitLine_;  // level 4 only
  SegmentedButtons* timeLimit_;
  QLabel* supportText_;
  QSlider* support_;
  SwitchRow* supportCheck_;
  SwitchRow* stackClassCheck_;
  SwitchRow* weightCheck_;
  SwitchRow* doorCheck_;
  SwitchRow* balance_;
  QLabel* gapText_;
  QSlider* gap_;
};

}  // namespace boxvane::screens
