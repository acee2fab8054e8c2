#pragma once
// The narrow shell's bottom navigation bar: the four destinations with icon,
// selected icon and label; tapping one selects it.

#include <array>

#include <QWidget>

namespace boxvane::screens {

class NavItem;
class PageIndex;

inline constexpr int kBottomBarHeight = 72;

class BottomNavBar : public QWidget {
  Q_OBJECT

 public:
  explicit BottomNavBar(PageIndex& page, QWidget* parent = nullptr);
  NavItem* item(int index) const { return items_[static_cast<std::size_t>(index)]; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void showSelection();

  PageIndex& page_;
  std::array<NavItem*, 4> items_{};
};

}  // namespace boxvane::screens
