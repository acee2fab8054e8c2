#pragma once
// The container library: the user's own types, then the built-in presets
// grouped by family. Rebuilt from the store whenever it notifies; every
// change goes through a store operation.

#include <string>

#include <QWidget>

#include "screens/containers/container_entries.h"
#include "store/app_store.h"

class QScrollArea;

namespace boxvane::screens {

class ContainerLibraryPage : public QWidget {
  Q_OBJECT

 public:
  explicit ContainerLibraryPage(store::AppStore& store, QWidget* parent = nullptr);

 private:
  QWidget* buildAppBar();
  void rebuild();
  QWidget* buildBody();
  QWidget* buildEmptyCard(QWidget* parent);
  void addContainer();
  // Scrolls the card of a just added type into view, once it is listed.
  void revealAdded();
  void carryOut(CardEntry entry, CardAction action);

  store::AppStore& store_;
  QScrollArea* scroll_ = nullptr;
  std::string revealId_;  // a type just added, to scroll to
  store::Subscription subscription_;  // last: unsubscribed before the widgets go
};

}  // namespace boxvane::screens
