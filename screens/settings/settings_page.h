#pragma once
// The settings page: the algorithm options, appearance, data, about and
// privacy cards in one scrolling list. Every card shows the store's current
// state again whenever the store notifies.

#include <QWidget>

#include "screens/settings/settings_services.h"
#include "store/app_store.h"

namespace boxvane::screens {

class AlgorithmSection;
class AppearanceSection;
class PrivacySection;

class SettingsPage : public QWidget {
  Q_OBJECT

 public:
  explicit SettingsPage(store::AppStore& store, SettingsServices services = {},
                        QWidget* parent = nullptr);

 private:
  void refresh();

  store::AppStore& store_;
  SettingsServices services_;
  AlgorithmSection* algorithm_ = nullptr;
  AppearanceSection* appearance_ = nullptr;
  PrivacySection* privacy_ = nullptr;
  store::Subscription subscription_;  // last: unsubscribed before the widgets go
};

}  // namespace boxvane::screens
