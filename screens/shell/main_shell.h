#pragma once
// The navigation shell: the rail at the left from a window width of 900 px,
// the bottom bar below that, and the page of the current destination. The
// page is made anew each time its destination is entered.

#include <QWidget>

#include "screens/shell/shell_pages.h"

class QHBoxLayout;
class QVBoxLayout;

namespace boxvane::screens {

class BottomNavBar;
class NavRail;
class PageIndex;

inline constexpr int kWideShellMinWidth = 900;

class MainShell : public QWidget {
  Q_OBJECT

 public:
  MainShell(PageIndex& page, ShellPages pages, ShellTiming timing = {},
            QWidget* parent = nullptr);

  NavRail* rail() const { return rail_; }
  BottomNavBar* bottomBar() const { return bottomBar_; }
  QWidget* currentPage() const { return page_; }
  int shownIndex() const { return shownIndex_; }
  // Puts `banner` above the page (replacing an earlier one) until it is
  // destroyed; the shell owns it.
  void showBanner(QWidget* banner);
  // The frame holding the banner, or null.
  QWidget* banner() const { return banner_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void arrange();
  void showPage(int index);

  PageIndex& index_;
  ShellPages pages_;
  ShellTiming timing_;
  QHBoxLayout* row_;
  QVBoxLayout* column_;
  NavRail* rail_ = nullptr;
  QWidget* divider_ = nullptr;
  BottomNavBar* bottomBar_ = nullptr;
  QWidget* page_ = nullptr;
  QWidget* banner_ = nullptr;
  int shownIndex_ = -1;
};

}  // namespace boxvane::screens
