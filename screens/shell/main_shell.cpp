/*
 * Swaps navigation and pages inside two nested layouts: the outer row holds the rail, its divider
 * and a column, and the column holds banner, page and bottom bar from top to bottom. Resizing goes
 * through arrange(), which picks the navigation; a change of PageIndex goes through showPage(),
 * which replaces the page. Both kinds of navigation share that index, so the selection survives a
 * swap.
 */
#include "screens/shell/main_shell.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "screens/shell/bottom_nav_bar.h"
#include "screens/shell/nav_rail.h"
#include "screens/shell/page_index.h"
#include "screens/widgets/snack_bar.h"
#include "screens/widgets/theme.h"

namespace boxvane::screens {
namespace {

class Divider : public QWidget {
 public:
  explicit Divider(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("navDivider"));
    setFixedWidth(1);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), coloursOf(this).cardOutline);
  }
};

QWidget* emptyPage(QWidget* parent) {
  auto* page = new QWidget(parent);
  page->setProperty("page", true);
  page->setAttribute(Qt::WA_StyledBackground, true);
  return page;
}

}  // namespace

MainShell::MainShell(PageIndex& page, ShellPages pages, ShellTiming timing, QWidget* parent)
    : QWidget(parent), index_(page), pages_(std::move(pages)), timing_(std::move(timing)) {
  setObjectName(QStringLiteral("mainShell"));
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(0, 0, 0, 0);
  row_->setSpacing(0);
  column_ = new QVBoxLayout;
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  row_->addLayout(column_, 1);
  // shownIndex_ starts at -1 and follows showPage(), so a repeated index does not rebuild the
  // page.
  connect(&index_, &PageIndex::changed, this, [this](int index) {
    if (index != shownIndex_) showPage(index);
  });
  arrange();
  showPage(index_.value());
}

void MainShell::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrange();
}

// Acts only when the needed navigation is missing, so most resizes change nothing: 899 px gives
// the bottom bar, 900 px the rail. The snack bar inset follows, keeping messages above the bottom
// bar.
void MainShell::arrange() {
  const bool wide = width() >= kWideShellMinWidth;
  if (wide && !rail_) {
    delete bottomBar_;
    bottomBar_ = nullptr;
    rail_ = new NavRail(index_, timing_.timers, timing_.railAnimationMs, this);
    divider_ = new Divider(this);
    row_->insertWidget(0, rail_);
    row_->insertWidget(1, divider_);
    SnackBarHost::of(this)->setBottomInset(0);
  } else if (!wide && !bottomBar_) {
    delete rail_;
    rail_ = nullptr;
    delete divider_;
    divider_ = nullptr;
    bottomBar_ = new BottomNavBar(index_, this);
    column_->addWidget(bottomBar_);
    SnackBarHost::of(this)->setBottomInset(kBottomBarHeight);
  }
}

void MainShell::showPage(int index) {
  if (page_) {
    column_->removeWidget(page_);
    delete page_;
    page_ = nullptr;
  }
  // No range check here: PageIndex::set() admits only 0 to 3, so pages_ needs an entry for each.
  // An empty maker gives a blank page.
  const PageMaker& make = pages_[static_cast<std::size_t>(index)];
  page_ = make ? make(this) : emptyPage(this);
  page_->setObjectName(page_->objectName().isEmpty() ? QStringLiteral("page_%1").arg(index)
                                                     : page_->objectName());
  // Goes below the banner if there is one, and always above the bottom bar, with all the spare
  // height.
  column_->insertWidget(banner_ ? 1 : 0, page_, 1);
  shownIndex_ = index;
}

void MainShell::showBanner(QWidget* banner) {
  QWidget* old = banner_;
  // Cleared before the delete, because deleting the frame destroys the banner inside it and runs
  // its destroyed handler.
  banner_ = nullptr;
  delete old;
  // A frame of the page's colour gives the banner the margins of the page's cards.
  auto* frame = new QWidget(this);
  frame->setObjectName(QStringLiteral("noticeBannerFrame"));
  frame->setProperty("page", true);
  frame->setAttribute(Qt::WA_StyledBackground, true);
  auto* margins = new QVBoxLayout(frame);
  margins->setContentsMargins(16, 12, 16, 0);
  margins->addWidget(banner);
  banner_ = frame;
  column_->insertWidget(0, frame);
  // Closing the banner takes its frame along.
  connect(banner, &QObject::destroyed, frame, [this, frame] {
    // A newer frame may already be in place; only the current one is forgotten.
    if (banner_ == frame) banner_ = nullptr;
    frame->deleteLater();
  });
}

}  // namespace boxvane::screens
