#pragma once
// The navigation rail of the wide shell: 68 px collapsed, 160 px expanded
// (animated). It expands when the pointer enters or an item is tapped and
// collapses 2 seconds after the pointer leaves, unless it comes back.

#include <array>
#include <memory>

#include <QWidget>

#include "screens/widgets/one_shot_timer.h"

class QLabel;
class QVariantAnimation;

namespace boxvane::screens {

class NavItem;
class PageIndex;

inline constexpr int kRailCollapsedWidth = 68;
inline constexpr int kRailExpandedWidth = 160;
inline constexpr int kRailCollapseMs = 2000;
inline constexpr int kRailToolTipMs = 350;

class NavRail : public QWidget {
  Q_OBJECT

 public:
  // `animationMs` 0 changes the width at once.
  NavRail(PageIndex& page, TimerFactory timers, int animationMs, QWidget* parent = nullptr);
  ~NavRail() override;

  bool expanded() const { return expanded_; }
  bool collapsePending() const;
  NavItem* item(int index) const { return items_[static_cast<std::size_t>(index)]; }

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void pointerEntered();
  void pointerLeft();
  void setExpanded(bool expanded);
  void applyWidth(int width);
  void showSelection();
  void itemHovered(int index);

  PageIndex& page_;
  std::unique_ptr<OneShotTimer> collapseTimer_;
  std::unique_ptr<OneShotTimer> toolTipTimer_;
  QVariantAnimation* animation_;
  int animationMs_;
  bool expanded_ = false;
  QLabel* productName_;
  std::array<NavItem*, 4> items_{};
};

}  // namespace boxvane::screens
