#pragma once
// Shows what the store has to tell about its files as it comes: the files
// start-up could not read (a snack bar for one, a banner on the page for
// several) and each failed save ("保存失败：…") with the action "重试", which
// writes that file again.

#include <QObject>

#include "store/app_store.h"

namespace boxvane::screens {

class MainShell;

class FileNoticePresenter : public QObject {
  Q_OBJECT

 public:
  // The store must outlive the shell, which owns this presenter.
  FileNoticePresenter(store::AppStore& store, MainShell* shell);

 private:
  void present();

  store::AppStore& store_;
  MainShell* shell_;
  store::Subscription subscription_;
};

}  // namespace boxvane::screens
