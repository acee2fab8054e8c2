#pragma once
// Where the data lives, and the actions on it: open the data folder,
// restore the sample cargo, clear the cargo library (after asking).

#include "screens/settings/section_card.h"
#include "screens/settings/settings_services.h"
#include "store/app_store.h"

namespace boxvane::screens {

class DataSection : public SectionCard {
  Q_OBJECT

 public:
  DataSection(store::AppStore& store, const SettingsServices& services,
              QWidget* parent = nullptr);

 private:
  void restoreSamples();
  void clearLibrary();

  store::AppStore& store_;
  const SettingsServices& services_;
};

}  // namespace boxvane::screens
