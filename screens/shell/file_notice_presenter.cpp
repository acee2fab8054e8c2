/*
 * Takes the pending notices from the store and shows each on the shell, as a banner or a snack
 * bar. It does so once at construction and again whenever a store notification finds notices
 * waiting.
 */
#include "screens/shell/file_notice_presenter.h"

#include "screens/shell/main_shell.h"
#include "screens/shell/notice_banner.h"
#include "screens/widgets/snack_bar.h"

namespace boxvane::screens {

FileNoticePresenter::FileNoticePresenter(store::AppStore& store, MainShell* shell)
    : QObject(shell), store_(store), shell_(shell) {
  setObjectName(QStringLiteral("fileNoticePresenter"));
  subscription_ = store_.subscribe([this] {
    if (store_.hasNotices()) present();
  });
  // Picks up notices that were there before the subscription.
  present();
}

void FileNoticePresenter::present() {
  for (store::StoreNotice& notice : store_.takeNotices()) {
    if (notice.lines.empty()) continue;
    // One unreadable file falls through to the snack bar, which shows just the first line.
    if (notice.kind == store::StoreNotice::Kind::unreadableFiles && notice.lines.size() > 1) {
      shell_->showBanner(new NoticeBanner(notice.lines));
      continue;
    }
    SnackMessage message;
    message.text = QString::fromStdString(notice.lines.front());
    if (notice.kind == store::StoreNotice::Kind::saveFailed) {
      message.actionLabel = QStringLiteral("重试");
      // The file is copied, since the notice ends with the loop and a retry comes later.
      message.action = [&store = store_, file = notice.file] { store.retrySave(file); };
    }
    SnackBarHost::of(shell_)->show(std::move(message));
  }
}

}  // namespace boxvane::screens
